// The test command's private PostgreSQL server, stopped and started again by the fault tests
// through the server script the test command names.
#pragma once

#include <QProcess>
#include <QString>

namespace pruebas {

// Runs the server script's `parar` or `arrancar` on the test command's server.
inline bool ServidorPostgresql(const char* accion) {
    return QProcess::execute(qEnvironmentVariable("VELMORA_PG_CONTROL"), {QString::fromLatin1(accion), qEnvironmentVariable("VELMORA_PG_CARPETA")}) == 0;
}

}  // namespace pruebas
