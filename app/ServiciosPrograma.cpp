#include "ServiciosPrograma.h"

#include "Sesiones.h"

ServiciosPrograma::ServiciosPrograma() {
    plataforma::InstalarDialogos(&dialogos);
    DB_Dll::InstalarPrincipal(&SesionDB);
    InstalarSesionEstadisticas(&SesionEstadisticas);
    basedatos::InstalarDialogoConexion(&dialogoAcceso);
    basedatos::InstalarElectorArchivo(&electorArchivo);
    InstalarServiciosInicio({&aviso, &gConsulta, &entorno});
}

ServiciosPrograma::~ServiciosPrograma() {
    InstalarServiciosInicio({});
    basedatos::InstalarElectorArchivo(nullptr);
    basedatos::InstalarDialogoConexion(nullptr);
    InstalarSesionEstadisticas(nullptr);
    DB_Dll::InstalarPrincipal(nullptr);
    plataforma::InstalarDialogos(nullptr);
}
