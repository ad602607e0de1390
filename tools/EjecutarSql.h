// velmora-db sql: one statement, in T-SQL as the program writes it, run through the ado layer's
// emulation on a database of the embedded engine or of an ODBC data source's server, with the
// suite's convention log-in; the rows printed as tab-separated text.
#pragma once

#include <QString>
#include <QVariant>

namespace velmoradb {

// A value as one field of the output: NULL empty, tab, CR and LF as \t, \r and \n, dates as
// dd/MM/yyyy HH:mm:ss, numbers with a decimal point.
QString TextoCelda(const QVariant& valor);

// Returns the process exit code: 0, 1 when the statement fails (the engine's message on standard
// error), 2 when the server cannot be reached.
int EjecutarSql(const QString& servidor, const QString& base, const QString& sentencia);

}  // namespace velmoradb
