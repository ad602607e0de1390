// The loadable SQLite extension: the collation TEXTO and the functions of the T-SQL emulation,
// registered by the same code the embedded engine uses, so standard tools (the sqlite3 shell,
// desktop browsers) read and write the program's files with its rules.
#include "ado/motor_sqlite.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" {

// The engine's registration calls the sqlite3 library the host process already loaded (the
// shell and the browsers link the system's shared library), so the API table is only kept.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** mensajeError, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = ado::RegistrarEmulacion(db);
    if (rc != SQLITE_OK && mensajeError) *mensajeError = sqlite3_mprintf("velmora: no se pudo registrar la emulación (%d)", rc);
    return rc;
}

}
