// A database made for one test, on the embedded engine or on the test command's private
// PostgreSQL server, empty or with the demo data, and dropped from the server afterwards; the
// one way the suites make their databases.
#pragma once

#include <QString>
#include <QVariant>

class DB_Dll;

namespace pruebas {

// The server's data source, empty when the test command started none.
QString OrigenServidor();
// Why a test that needs the server was skipped.
inline constexpr const char* SinServidor = "sin servidor PostgreSQL (./scripts/test lo inicia y define VELMORA_PG_DSN)";
// Drops a database of the server, ending the sessions still on it, through the data source's own
// log-in (an administrator's) on its maintenance database.
void BorrarBaseServidor(const QString& base);
// A database name from the running test's full name, so that a test stopped midway leaves a
// database only its own next run drops; PostgreSQL keeps 63 bytes of a name.
QString NombreDeLaPrueba(const QString& prefijo);

class BaseDeDatosDePrueba {
public:
    enum class Contenido { Vacia, Demo };

    // `servidor` is "(localdb)" (the file goes to the running test's application folder, which
    // must exist already) or OrigenServidor(). On the server an empty database gets SQL Server's
    // text rules, as every database velmora-db crear makes there; a demo one is made by it.
    BaseDeDatosDePrueba(const QString& servidor, const QString& nombre, Contenido contenido = Contenido::Vacia);
    ~BaseDeDatosDePrueba();
    BaseDeDatosDePrueba(const BaseDeDatosDePrueba&) = delete;
    BaseDeDatosDePrueba& operator=(const BaseDeDatosDePrueba&) = delete;

    bool EnServidor() const { return enServidor_; }
    const QString& Nombre() const { return nombre_; }
    // The suite's connection string to it: the log-in named after the database on the embedded
    // engine, the administrator on the server.
    QString Cadena() const { return CadenaDeBase(nombre_); }
    // The same for another database of this engine (one that need not exist).
    QString CadenaDeBase(const QString& base) const;
    // The database object's fields that name it, as the start-up fills them before opening.
    void Nombrar(DB_Dll& sesion) const;
    // First column of the first row, read through a connection of its own; invalid when no row.
    QVariant Valor(const QString& consulta) const;

private:
    QString servidor_;
    QString nombre_;
    bool enServidor_;
};

}  // namespace pruebas
