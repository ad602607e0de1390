// velmora-db crear on a PostgreSQL server reached through an ODBC data source (psqlODBC).
#pragma once

#include "tools/CrearBase.h"

namespace velmoradb {

// Fills the database with the suite's schema (and demo rows on request) when it has no tables,
// creating it first through the server's maintenance database when it does not exist; the same
// for the statistics database. Each gets a log-in role named after it, the name in upper case
// as its password (the suite's convention log-in). Names are found without case and created in
// lower case, as PostgreSQL keeps unquoted names. Returns the process exit code.
int CrearBaseServidor(const OpcionesCrear& opciones);

}  // namespace velmoradb
