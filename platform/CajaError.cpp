/*
 * Shows the error box and logs the operator's answer. The message and title are built from the
 * error, shown through the installed dialog service, and the answer is appended to the log as one
 * formatted line. PalabraRespuesta and LineaRegistroError only format; MostrarCajaError shows and
 * logs.
 */
#include "platform/CajaError.h"

#include "platform/ArchivosAnsi.h"
#include "platform/Dialogos.h"

#include <QLocale>

namespace plataforma {

QString PalabraRespuesta(int r) {
    switch (r) {
        case respuesta::vbRetry: return QStringLiteral("Reintentar");
        case respuesta::vbIgnore: return QStringLiteral("Ignorar");
        case respuesta::vbAbort: return QStringLiteral("Abortar");
        case respuesta::vbCancel: return QStringLiteral("Cancelar");
        case respuesta::vbYes: return QStringLiteral("Sí");
        case respuesta::vbNo: return QStringLiteral("No");
        default: return QString();
    }
}

QString LineaRegistroError(const QDateTime& momento, const QString& rutina, const QString& mensaje, int respuesta) {
    // The trim drops the leading blank of " - ", so a routine reads "Rutina: - Cfg"; it also drops
    // the routine's trailing blanks.
    const QString parteRutina = rutina.isEmpty() ? QString() : (QStringLiteral(" - ") + rutina).trimmed();
    // The C locale keeps the month-first date and its digits independent of the user's locale.
    return QLocale::c().toString(momento, QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
           QLocale::c().toString(momento, QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") + parteRutina +
           QStringLiteral(" Mensaje ") + mensaje.trimmed() + QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta);
}

int MostrarCajaError(const CajaError& caja, const ErrorEjecucion& error, std::optional<int> botones, const QString& rutina) {
    // Only creates it; a failure loses nothing but the file.
    if (caja.abrirRegistroAntes) (void)CrearSiFalta(caja.rutaRegistro);
    // The log is created before this check, so with that flag, error 0 still leaves an empty log
    // file.
    if (error.Number == 0) return 0;
    const QString texto = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.Number).trimmed() + QStringLiteral(") ") +
                          error.Description.trimmed();
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = error.Source + parteRutina + caja.finTitulo;
    // The service is called directly, so the title is used exactly as built, never replaced by the
    // executable's name.
    const int respuestaOperador = Dialogos().MsgBox(texto, botones.value_or(estilo::vbAbortRetryIgnore + estilo::vbCritical), titulo);
    // The append's result is ignored: a failed write drops the line, but the answer is still
    // returned.
    AgregarLineaAnsi(caja.rutaRegistro, LineaRegistroError(QDateTime::currentDateTime(), rutina, texto, respuestaOperador));
    return respuestaOperador;
}

}  // namespace plataforma
