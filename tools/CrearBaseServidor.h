// velmora-db crear on a PostgreSQL server reached through an ODBC data source (psqlODBC).
#pragma once

#include "tools/CrearBase.h"

#include "ado/Connection.h"

#include <QVariant>

namespace velmoradb {

// Fills the database with the suite's schema (and demo rows on request) when it has no tables,
// creating it first through the server's maintenance database when it does not exist; the same
// for the statistics database. Each gets a log-in role named after it, the name in upper case
// as its password (the suite's convention log-in). Names are found without case and created in
// lower case, as PostgreSQL keeps unquoted names. Returns the process exit code.
int CrearBaseServidor(const OpcionesCrear& opciones);

// The maintenance database of a data source, opened with its own log-in (an administrator's);
// 0, or the exit code after the message when the source is not a PostgreSQL data source.
int AbrirMantenimiento(ado::Connection& mantenimiento, const QString& origen);

// An ODBC connection string on the data source with its own log-in (the administrator's).
QString CadenaOrigen(const QString& origen, const QString& base);
QString Citado(const QString& nombre);
QVariant Escalar(ado::Connection& cn, const QString& sql);
// The name an object of the catalog has on the server, found without case; empty when none.
QString NombreEnServidor(ado::Connection& cn, const char* tabla, const char* columna, const QString& nombre);

// The scripts of the suite's schema on PostgreSQL for a database of that name.
QStringList EsquemaServidor(const QString& base);

// The database filled with `lotes` when it has no tables yet (created first when missing); false
// when it had some. Its log-in role is named after `duenoRol` (the database itself when empty).
bool PrepararBase(ado::Connection& mantenimiento, const QString& origen, const QString& base, const QStringList& lotes,
                  const QString& duenoRol = QString());

// The statistics database beside `base`, prepared when it has no tables; false, saying nothing
// (as the embedded engine's), when it had some: one database serves every company's.
bool PrepararEstadisticas(ado::Connection& mantenimiento, const QString& origen, const QString& base);

}  // namespace velmoradb
