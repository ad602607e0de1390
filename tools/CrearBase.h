// Creating a company database (and the statistics database beside it): on the embedded engine
// here, on a PostgreSQL server in CrearBaseServidor.
#pragma once

#include <QString>
#include <QStringList>

namespace velmoradb {

struct OpcionesCrear {
    QString servidor;
    QString base;
    bool demo = false;
    bool reemplazar = false;
};

// Returns the process exit code; messages go to standard output (progress) and error (failures).
int CrearBase(const OpcionesCrear& opciones);

// Whether a server names the embedded engine: (localdb), any case, with or without \instance.
bool EsServidorLocal(const QString& servidor);

// The connection string the suite writes for a database of the embedded engine.
QString CadenaConexionLocal(const QString& base);

// The suite's convention log-in (the database's name as user and password) on any server: the
// embedded engine's (localdb) or an ODBC data source.
QString CadenaConexion(const QString& servidor, const QString& base);

// Progress on standard output, failures on standard error.
void Informar(const QString& texto);
void Fallar(const QString& texto);

// A script of the suite kept in the program (sql/<carpeta>/<nombre>); raises error 53 when missing.
QString LeerScript(const QString& carpeta, const QString& nombre);

// The demo users' rows (an administrator and an ordinary user), passwords encoded.
QString UsuariosDemo();

// Removes a database file of the embedded engine with its journal files.
void BorrarArchivos(const QString& ruta);

// The scripts of the suite's schema on the embedded engine for a database of that name (the
// statistics database has its own).
QStringList EsquemaLocal(const QString& base);

// Creates the file of the embedded engine's database `base` and runs the scripts in one
// transaction; a failure leaves no file behind.
void CrearConScripts(const QString& base, const QStringList& lotes);
// The same for the file at `ruta`, opened through the connection string `cadena`.
void CrearArchivoConScripts(const QString& ruta, const QString& cadena, const QStringList& lotes);

// The statistics database beside `base` on the embedded engine, created when missing.
void CrearEstadisticasLocales(const QString& base);

// The database name of the statistics connection, created beside every company database.
inline constexpr const char* BaseEstadisticas = "CX_ESTADISTICAS";

}  // namespace velmoradb
