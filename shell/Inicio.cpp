/*
 * Runs the start-up and the shutdown around the shared sessions and the state record.
 * InicioAplicacion reads the command and parameters, connects the main and statistics sessions,
 * loads the configuration, checks the user and then loads permissions. The operator may name
 * another server at log-in, which repeats the connection steps. The window services come from
 * InstalarServiciosInicio and each may be null. Every start-up step shares one handler that either
 * skips a statement or ends the process.
 */
#include "shell/Inicio.h"

#include "helper/ArchivoIni.h"
#include "platform/Carpetas.h"
#include "shell/Configuracion.h"
#include "platform/EjecutorPasos.h"
#include "helper/Entorno.h"
#include "shell/EstadoAplicacion.h"
#include "platform/FinProceso.h"
#include "shell/ParametrosInicio.h"
#include "shell/PasosInicio.h"
#include "shell/Permisos.h"
#include "shell/Sesiones.h"
#include "helper/Sistema.h"
#include "platform/Texto.h"
#include "shell/UsuarioAcceso.h"
#include "helper/Utilidades.h"
#include "shell/UtilidadesShell.h"

#include <QCoreApplication>

using ayuda::ArchivoIni;
using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

namespace {

// A copy of the installed interfaces; each use checks its pointer, so a missing service only skips
// its part.
ServiciosInicio servicios;

void cartelCerrar() {
    if (servicios.aviso) servicios.aviso->CartelCerrar();
}

// The start-up's one handler: the notice closes; an invalid-argument error goes on with the next
// statement; any other error ends the program at once, without a message.
plataforma::Respuesta manejadorInicio(const plataforma::ErrorEjecucion& error) {
    // The notice is closed first, so it does not stay on screen when the process ends.
    cartelCerrar();
    if (error.Number == plataforma::errores::ArgumentoNoValido) return plataforma::Respuesta::Seguir;
    plataforma::TerminarProceso();
}

}  // namespace

void InstalarServiciosInicio(const ServiciosInicio& s) { servicios = s; }

QString CarpetaPrograma() { return Utilidades().CarpetaConBarra(plataforma::CarpetaAplicacion()); }

// Steps of the first block share the locals declared here; `valores` and `yaConectado` carry over
// into the connection loop.
void InicioAplicacion(bool ParametrosDesdeIni, const QString& LineaComando, QString& ConnString, int lCursor) {
    const Utilidades utilidades;
    const Sistema sistema;
    const ArchivoIni ini;
    EstadoAplicacion& estado = Estado();
    QString appDir, comando;
    ValoresComando valores;
    bool yaConectado = false;
    bool inicioOracle = false;  // the command text marked its server with "#"

    plataforma::EjecutarPasos(
        {
            [&] {
                if (!servicios.aviso) return;
                servicios.aviso->CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
                bool cancelado = false;
                servicios.aviso->CartelMostrar(cancelado, QVariant(QStringLiteral("Iniciando Aplicacion")),
                                               QVariant(plataforma::NombreEjecutable()), QVariant(QStringLiteral("Espere por favor")));
            },
            [&] {
                appDir = CarpetaPrograma();
                estado.gArchivoAyuda = appDir + QStringLiteral("htmlhelp/dazorovudave.chm");
            },
            [&] { ColoresIniciales(estado); },
            [&] {
                comando = ObtenerComando(LineaComando, ComandoDelProceso(QCoreApplication::arguments()), ParametrosDesdeIni, ini, utilidades, sistema);
            },
            [&] { estado.gSeccionIni = SeccionIni(sistema.NombreEquipo(), sistema.NombreUsuarioSistema()); },
            [&] { estado.gFlatToolbars = LeerFlatToolbars(ini, estado.gSeccionIni); },
            [&] { LeerControladoresOdbc(ini); },
            [&] { yaConectado = SesionDB().gOpenFlag; },
            [&] { if (!yaConectado) LeerParametros(comando, estado, valores, manejadorInicio); },
            [&] {
                if (yaConectado) return;
                // Remembered because CambiarConexion needs the server's original marking if the
                // operator switches connection later.
                inicioOracle = valores.servidor.trimmed().startsWith(QLatin1Char('#'));
                AplicarMarcaOracle(valores, ConnString);
            },
        },
        manejadorInicio);

    // Steps 10 to 15 run again when the operator names another server or database at log-in.
    for (bool reconectar = true; reconectar;) {
        reconectar = false;
        plataforma::EjecutarPasos(
            {
                [&] {
                    if (yaConectado) return;
                    DB_Dll& sesion = SesionDB();
                    // The database name fills the session's user, database and password fields
                    // alike.
                    sesion.gUsuario = valores.base;
                    sesion.gDBName = valores.base;
                    sesion.gUserPassWord = valores.base;
                    sesion.gServidor = NormalizarServidor(valores.servidor);
                    sesion.gNombreUsuarioSesion = estado.gNombreUsuario;
                    // The connection dialog is requested when either the server or the user is
                    // blank; a failed open ends the process.
                    const bool pedir = valores.servidor.trimmed().isEmpty() || valores.usuario.trimmed().isEmpty();
                    sesion.OpenServerADODB(pedir, lCursor, ConnString, true, true);
                    if (!sesion.gOpenFlag) plataforma::TerminarProceso();
                },
                [&] { if (!yaConectado) AbrirConexionEstadisticas(); },
                [&] {
                    if (yaConectado) return;
                    // The statistics session has just set gTimeOut, so this step has to follow
                    // AbrirConexionEstadisticas.
                    SesionDB().gCnn().setCommandTimeout(estado.gTimeOut);
                    SesionDB().gCnn().setIsolationLevel(ado::adXactReadUncommitted);
                },
                [&] {
                    DB_Dll& sesion = SesionDB();
                    // With no database name the mask file and the configuration are skipped
                    // entirely.
                    if (sesion.gDBName.isEmpty()) return;
                    if (servicios.entorno) servicios.entorno->EstablecerCarpeta(appDir);
                    sesion.gCnn().setDefaultDatabase(sesion.gDBName);
                    const QString mascaras = appDir + QStringLiteral("consultas.cvx");
                    if (servicios.consultas) {
                        servicios.consultas->Enlazar(sesion.gConnString, true, mascaras);
                        // The masks are created only when the file is missing from the application
                        // folder.
                        if (!ExisteArchivo(plataforma::RutaEnCarpeta(plataforma::CarpetaAplicacion(), QStringLiteral("consultas.cvx")))) {
                            servicios.consultas->CrearMascarasConsultas(mascaras);
                        }
                    }
                    sesion.gCnn().setDefaultDatabase(sesion.gDBName);
                    // Also sets gUtilizarFechaDia and the other flags later steps read.
                    CargarConfiguracion(appDir);
                },
                [&] {
                    // "* *" means the password is taken from the user table and decoded; with no
                    // row it stays "* *".
                    if (estado.gClaveUsuario != QLatin1String("* *")) return;
                    ado::Recordset rs;
                    SesionDB().AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                                                  DB_Dll::SQLValue(estado.gNombreUsuario),
                                              rs);
                    if (!rs.Eof()) estado.gClaveUsuario = utilidades.Decodificar(utilidades.ValorCampo(rs.Fields(QStringLiteral("Password")).Value()).toString());
                    SesionDB().CierraRecordset(rs);
                },
                [&] {
                    if (ValidarUsuario(estado.gNombreUsuario, estado.gClaveUsuario)) return;
                    QString servidor, base;
                    // Only the OtraConexion answer repeats the loop, with the main session marked
                    // as not connected; any other answer moves on to the next step.
                    if (IntentosIngreso(servidor, base) == ResultadoIngreso::OtraConexion) {
                        CambiarConexion(valores, ConnString, inicioOracle, servidor, base);
                        yaConectado = false;
                        reconectar = true;
                    }
                },
                [&] { SesionDB().gNombreUsuarioSesion = estado.gNombreUsuario; },
            },
            manejadorInicio);
    }

    // Permissions load after the loop, so they always belong to the user finally accepted.
    plataforma::EjecutarPasos({[&] { CargarPermisos(QString()); }, [&] { cartelCerrar(); }}, manejadorInicio);
}

// Reopens the statistics session from the main session's provider and server, then takes the
// command time-out from it.
void AbrirConexionEstadisticas() {
    EstadoAplicacion& estado = Estado();
    const QString base = QStringLiteral("CX_ESTADISTICAS");
    plataforma::EjecutarContinuando({
        [&] { estado.gTimeOut = 90; },
        [&] { if (SesionEstadisticas().gOpenFlag) SesionEstadisticas().gCnn().Close(); },
        [&] {
            DB_Dll& e = SesionEstadisticas();
            e.gProveedor = SesionDB().pSQLOLEDB();
            e.gServidor = SesionDB().gServidor;
            e.gDBName = base;
            // The fixed database name fills the user and password fields as well.
            e.gUsuario = base;
            e.gUserPassWord = base;
        },
        [&] { SesionEstadisticas().OpenServerADODB(false, ado::adUseClient, QString(), true, false); },
        [&] {
            if (!SesionEstadisticas().gOpenFlag) return;
            SesionEstadisticas().gCnn().setDefaultDatabase(base);
            QString aux;
            // A missing key reads as " ", which Val turns into 0.
            estado.gTimeOut = plataforma::EnteroCorto(plataforma::Val(LeerConfiguracionEstadisticas(QStringLiteral("TimeOut"), aux)));
        },
        [&] {
            // Example: with no "TimeOut" row the value 0 is written once; on later starts the row
            // already holds "0" and GrabarConfiguracion leaves it alone, while the next step still
            // uses 90.
            if (SesionEstadisticas().gOpenFlag && estado.gTimeOut == 0)
                GrabarConfiguracion(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"));
        },
        [&] { if (estado.gTimeOut == 0) estado.gTimeOut = 90; },
    });
}

// Runs the steps in order even if one fails: exit record first, then the notice, then the main
// connection if it is still open.
void FinalizarAplicacion() {
    plataforma::EjecutarContinuando({
        [] { RegistrarEgreso(); },
        [] { cartelCerrar(); },
        [] { if (SesionDB().gCnn().State() != ado::adStateClosed) SesionDB().gCnn().Close(); },
    });
}

}  // namespace inicio
