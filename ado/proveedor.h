// Connection strings: their keys read without case, and the engine each provider resolves to.
//
//   PROVIDER=SQLOLEDB with server (localdb) or (localdb)\<instance>, any case: the SQLite file
//     <application folder>/datos/<database>.db, the database named by "Initial Catalog" or
//     "Database" and the file found without case. A database that does not exist fails to open.
//   Microsoft.Jet.OLEDB.4.0 / 3.51: the SQLite file named by "Data Source" (relative names are
//     taken in the application folder).
//   Any other server: ODBC. A server that names an ODBC data source uses it (a PostgreSQL server
//     through psqlODBC); otherwise the SQL Server driver (FreeTDS) with the host, the instance
//     after "\" and the port after ":" or ",", UTF-8 client charset and TDS 7.4.
//   OraOLEDB.Oracle.1: ODBC with the Oracle driver and the data source as its DBQ.
//   MSDASQL, or no provider: the string goes to the ODBC driver manager as it is, except that a
//     driver named by a path, FILEDSN and SAVEFILE are refused (they would load any library or
//     read and write any file). Any other provider is not found (3706).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ado {

// Keys in upper case without surrounding blanks ("Database =" is "DATABASE"); values trimmed
// and unquoted (a quote doubled inside a quoted value stands for itself).
QMap<QString, QString> LeerCadenaConexion(const QString& cadena);

// A free value (a password) for a connection string: as it is, unless it holds ";" or begins with
// a quote; then in double quotes with its own doubled, so that it cannot end itself or add a key.
QString ValorCadenaConexion(const QString& valor);

enum class ClaseMotor { Sqlite, Odbc };

struct Destino {
    ClaseMotor motor = ClaseMotor::Odbc;
    QString proveedor;       // as written ("SQLOLEDB")
    QString origenErrores;   // Source of the errors ("Microsoft OLE DB Provider for SQL Server")
    QString baseDatos;       // DefaultDatabase
    QString ruta;            // the SQLite file
    QString servidor;
    QString cadenaOdbc;      // the ODBC connection string of a server
    int tiempoEspera = 30;   // the command time-out at connect, seconds (0: none)
    QString rechazo;         // why the string cannot be opened at all (empty: it can)
    int32_t numeroRechazo = 0;  // the error raised for it (0: 0x80004005)
};

// The ODBC drivers that SQL Server and Oracle servers are reached with. The INI names them; the
// start-up passes them in, since only this layer builds connection strings. A blank name keeps
// the default.
struct ControladoresOdbc {
    QString sqlServer = QStringLiteral("FreeTDS");
    QString oracle = QStringLiteral("Oracle");
};
void FijarControladoresOdbc(const ControladoresOdbc& controladores);
ControladoresOdbc ControladoresOdbcActuales();

// `origenesOdbc`: the data sources defined (upper case); read from the ODBC configuration when
// not given. `controladorSqlServer` and `controladorOracle` name the ODBC drivers; the first form
// takes those FijarControladoresOdbc set.
Destino ResolverProveedor(const QString& cadena);
Destino ResolverProveedor(const QString& cadena, const QStringList& origenesOdbc, const QString& controladorSqlServer = QStringLiteral("FreeTDS"),
                          const QString& controladorOracle = QStringLiteral("Oracle"));

// The file of a (localdb) database, whether it exists or not (for the tool that creates them);
// empty for a name that is no valid database name.
QString RutaBaseLocal(const QString& baseDatos);

// Whether any program has the database file open (the tool that replaces databases asks first).
bool BaseEnUso(const QString& ruta);

// Creates the file of a database on purpose (Open never creates one); an existing file is kept.
// Raises a runtime error when the file cannot be created.
void CrearBaseDatos(const QString& ruta);

}  // namespace ado
