// The SQLite engine behind a Connection: a database file in WAL mode with foreign keys on and a
// busy timeout (the command time-out), so several programs share one file and writers wait for
// each other; T-SQL emulated by tsql; SQL Server's text rules through the collation TEXTO
// and the functions LIKE, LEN, CHARINDEX, UPPER, LOWER and getDate(); SQLite's failures mapped
// onto SQL Server's native numbers.
#pragma once

#include "ado/Motor.h"
#include "ado/proveedor.h"

#include <memory>

struct sqlite3;

namespace ado {

// Opens the existing database file of `destino` (never creates one); throws FalloMotor when it
// cannot: a database name that is no name or a missing file as a failed log-in (native 4060),
// with Jet's state 3024 for a missing Jet file.
std::unique_ptr<Motor> AbrirMotorSqlite(const Destino& destino);

// Creates an empty database file in WAL mode (folders included); throws FalloMotor when it cannot.
// An existing file is left as it is.
void CrearArchivoSqlite(const QString& ruta);

// Whether another connection (of this process or another) has the database file open; a file
// that cannot be opened counts as in use.
bool ArchivoSqliteEnUso(const QString& ruta);

// Registers the collation and the functions of the T-SQL emulation on a connection opened by
// other means (the tools that inspect a file with the sqlite3 API directly). Returns SQLITE_OK or
// the first failure's code.
int RegistrarEmulacion(sqlite3* db);

}  // namespace ado
