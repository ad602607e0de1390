/*
 * Keeps the statistics session in a file-level pointer and hands out both sessions, raising
 * "object closed" when either is missing.
 */
#include "shell/Sesiones.h"

namespace inicio {

namespace {
DB_Dll* estadisticas = nullptr;
}

DB_Dll& SesionDB() {
    DB_Dll* principal = DB_Dll::Principal();
    if (!principal) plataforma::Lanzar(plataforma::errores::ObjetoCerrado);
    return *principal;
}

void InstalarSesionEstadisticas(DB_Dll* sesion) { estadisticas = sesion; }

DB_Dll& SesionEstadisticas() {
    if (!estadisticas) plataforma::Lanzar(plataforma::errores::ObjetoCerrado);
    return *estadisticas;
}

}  // namespace inicio
