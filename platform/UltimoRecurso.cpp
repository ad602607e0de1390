// The last resort for unhandled errors: the runtime's own box, a log line and the end at once.
#include "platform/UltimoRecurso.h"

#include "platform/ArchivosAnsi.h"
#include "platform/CajaError.h"
#include "platform/Carpetas.h"
#include "platform/Dialogos.h"
#include "platform/FinProceso.h"

#include <QDateTime>
#include <QRegularExpression>
#include <utility>

namespace plataforma {

namespace {
std::function<QString()>& rutaRegistro() {
    static std::function<QString()> ruta;
    return ruta;
}
int& ambitosIgnorando() {
    static int n = 0;
    return n;
}
}  // namespace

QString TextoErrorNoManejado(const ErrorEjecucion& error) {
    return QStringLiteral("Se ha producido el error '") + QString::number(error.Number) + QStringLiteral("' en tiempo de ejecución:\r\n\r\n") +
           error.Description;
}

void InstalarRegistroUltimoRecurso(std::function<QString()> ruta) { rutaRegistro() = std::move(ruta); }

void UltimoRecurso(const ErrorEjecucion& error) {
    const QString texto = TextoErrorNoManejado(error);
    // Nothing may stop the end: a box or a log that fails is passed over.
    try {
        (void)Dialogos().MsgBox(texto, estilo::vbOKOnly, NombreEjecutable());
    } catch (const std::exception&) {
    }
    try {
        if (const auto& ruta = rutaRegistro()) {
            // One line in the log: each run of the box's line breaks becomes one blank.
            QString mensaje = texto;
            mensaje.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
            AgregarLineaAnsi(ruta(), LineaRegistroError(QDateTime::currentDateTime(), QString(), mensaje, respuesta::vbOK));
        }
    } catch (const std::exception&) {
    }
    TerminarProceso(1);
}

void ErrorSinManejar(const ErrorEjecucion& error) {
    if (ambitosIgnorando() > 0) return;
    UltimoRecurso(error);
}

ErroresIgnorados::ErroresIgnorados() { ++ambitosIgnorando(); }
ErroresIgnorados::~ErroresIgnorados() { --ambitosIgnorando(); }

EntregaDeEvento::EntregaDeEvento() : ignorandoFuera_(std::exchange(ambitosIgnorando(), 0)) {}
EntregaDeEvento::~EntregaDeEvento() { ambitosIgnorando() = ignorandoFuera_; }

bool SinEscape(const std::function<void()>& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (const std::exception& e) {
        ErrorSinManejar(ErrorDeExcepcion(e));
    }
    return false;
}

}  // namespace plataforma
