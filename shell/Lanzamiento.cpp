/*
 * Starts other programs and opens documents from the menu. ComandoParaOtroPrograma builds the
 * command text that carries the current server, database, user and till. EjecutarPrograma hands
 * that text to the program it resolves in the application folder or at a given path. Failures
 * raise errors that go to the shared error box.
 */
#include "shell/Lanzamiento.h"

#include "platform/Carpetas.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/ErrorEjecucion.h"
#include "shell/EstadoAplicacion.h"
#include "shell/MensajeError.h"
#include "platform/Procesos.h"
#include "shell/Sesiones.h"
#include "helper/Sistema.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

void AbrirEnlace(const QString& Direccion, bool Minimizada) {
    QString direccion = Direccion;
    // An address with a blank is wrapped in quotes unless it already holds a quote.
    if (!direccion.contains(QLatin1Char('"')) && direccion.contains(QLatin1Char(' '))) direccion = QLatin1Char('"') + direccion + QLatin1Char('"');
    const int modo = Minimizada ? 6 : 0;
    // A failed open raises a file-not-found error for the caller to handle.
    if (!Sistema().AbrirDocumento(0, QString(), direccion, QString(), QString(), modo)) {
        plataforma::Lanzar(plataforma::errores::ArchivoNoEncontrado);
    }
}

QString ComandoParaOtroPrograma(const QString& Parametro) {
    const EstadoAplicacion& e = Estado();
    const DB_Dll& sesion = SesionDB();
    // Each value follows an "@name=" marker and ends with "; ", and the password is passed as it
    // is held in the state record.
    return QStringLiteral(" ; @server=") + sesion.gServidor + QStringLiteral("; @dbname=") + sesion.gDBName + QStringLiteral("; @usuario=") +
           e.gNombreUsuario + QStringLiteral("; @Password=") + e.gClaveUsuario + QStringLiteral("; @ParametroAdicional=") + Parametro +
           QStringLiteral("; zento@ ; @UsuarioLogeado = ") + e.gNombreUsuario + QStringLiteral("; @Caja=") + e.gCaja + QStringLiteral(";");
}

void EjecutarPrograma(const QString& Programa, QString& Parametro, qint64& Resultado) {
    const Utilidades u;
    QString comando, programa;
    Resultado = 0;
    plataforma::EjecutarPasos(
        {
            [&] {
                // Everything up to and including the first blank is dropped from the caller's
                // text: "ABC def ghi" becomes "def ghi".
                const qsizetype blanco = Parametro.indexOf(QLatin1Char(' '));
                if (blanco >= 0) Parametro = Parametro.mid(blanco + 1);
            },
            [&] { comando = ComandoParaOtroPrograma(Parametro); },
            [&] {
                // The program is started directly with the command text as its one argument, which
                // the started program reads back as its command text.
                if (Programa.contains(QLatin1Char('\\')) || Programa.contains(QLatin1Char('/'))) {
                    // A name with a path keeps the text from Mid position 7 on and uses forward
                    // slashes.
                    programa = plataforma::Mid(Programa, 7).replace(QLatin1Char('\\'), QLatin1Char('/'));
                } else {
                    const QString carpeta = u.CarpetaConBarra(plataforma::CarpetaAplicacion());
                    // A bare name is looked up in the application folder; a name containing
                    // "SHELL" in any case is first cut from Mid position 7.
                    programa = carpeta + (plataforma::ContieneSinMayusculas(Programa, QStringLiteral("SHELL")) ? plataforma::Mid(Programa, 7) : Programa);
                }
            },
            [&] {
                Resultado = plataforma::IniciarPrograma(programa, {comando});
                // A start that returns 0 raises an error, which the handler below reports.
                if (Resultado == 0) plataforma::Lanzar(plataforma::errores::ArchivoNoEncontrado, QStringLiteral("No se pudo iniciar ") + programa);
            },
            [&] {
                // Runs only if the handler let the steps go on after the failed start.
                if (Resultado == 0) {
                    plataforma::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"),
                                       plataforma::estilo::vbCritical, QStringLiteral("Atención"));
                }
            },
        },
        [](const plataforma::ErrorEjecucion& e) { return plataforma::RespuestaDesdeCodigo(MensajeError(e, std::nullopt, QStringLiteral("MenuExes"))); });
}

}  // namespace inicio
