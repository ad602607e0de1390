/*
 * Installs each program-wide object into the layer that looks it up, and removes every one again
 * before the members are destroyed. ServiciosPrograma's constructor installs them, and its
 * destructor sets the same slots to null or empty in reverse order. EnlaceConsultasPrograma
 * creates its lookup object lazily in Objeto and installs it at that moment. Enlazar,
 * AsignarConexion and CrearMascarasConsultas all go through Objeto, so any of them can be the
 * first call.
 */
#include "app/ServiciosPrograma.h"

#include "lookup/MascaraConsulta.h"
#include "shell/Sesiones.h"

using inicio::InstalarServiciosInicio;
using inicio::InstalarSesionEstadisticas;
using inicio::SesionDB;
using inicio::SesionEstadisticas;
using consultas::InstalarConsulta;
using consultas::Lib_ClsCons3;

ServiciosPrograma::ServiciosPrograma() {
    plataforma::InstalarDialogos(&dialogos);
    DB_Dll::InstalarPrincipal(&SesionDB);
    InstalarSesionEstadisticas(&SesionEstadisticas);
    basedatos::InstalarDialogoConexion(&dialogoAcceso);
    basedatos::InstalarElectorArchivo(&electorArchivo);
    InstalarServiciosInicio({&aviso, &gConsulta, &entorno});
}

// The destructor body runs before the members are destroyed, so the layers stop pointing at them
// before they go.
ServiciosPrograma::~ServiciosPrograma() {
    InstalarServiciosInicio({});
    basedatos::InstalarElectorArchivo(nullptr);
    basedatos::InstalarDialogoConexion(nullptr);
    InstalarSesionEstadisticas(nullptr);
    DB_Dll::InstalarPrincipal(nullptr);
    plataforma::InstalarDialogos(nullptr);
}

EnlaceConsultasPrograma::~EnlaceConsultasPrograma() {
    // Uninstalls only if Objeto ever created the object, since only then did this link install
    // anything.
    if (objeto_) InstalarConsulta(nullptr);
}

Lib_ClsCons3& EnlaceConsultasPrograma::Objeto() {
    if (!objeto_) {
        objeto_ = std::make_unique<Lib_ClsCons3>();
        InstalarConsulta(objeto_.get());
    }
    return *objeto_;
}

void EnlaceConsultasPrograma::Enlazar(const QString& connString, bool usarMascaras, const QString& rutaMascaras) {
    Lib_ClsCons3& consulta = Objeto();
    consulta.gConnString = connString;
    consulta.gUsarMascarasConsultas = usarMascaras;
    consulta.gRutaMascaraConsultas = rutaMascaras;
}

void EnlaceConsultasPrograma::CrearMascarasConsultas(const QString& rutaMascaras) {
    Objeto().gRutaMascaraConsultas = rutaMascaras;
    consultas::CrearMascarasConsultas();
}
