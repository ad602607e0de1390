/*
 * Maps message-box style numbers to their buttons and answers, and routes dialogs through one
 * replaceable service. Until another service is installed, a console fallback prints each dialog
 * to standard error and answers at once. A message box gets the style's default button, an input
 * box the given default. The free MsgBox and InputBox replace an empty title with the executable's
 * name, then call whichever service is installed.
 */
#include "platform/Dialogos.h"

#include "platform/Carpetas.h"

#include <cstdio>

namespace plataforma {

QList<int> BotonesDeEstilo(int estiloCaja) {
    using namespace respuesta;
    // The low three bits pick the button set; icon and default-button bits are ignored here, and
    // any other set gives OK alone.
    switch (estiloCaja & 7) {
        case estilo::vbOKCancel: return {vbOK, vbCancel};
        case estilo::vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case estilo::vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case estilo::vbYesNo: return {vbYes, vbNo};
        case estilo::vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

int RespuestaPorDefecto(int estiloCaja) {
    const QList<int> botones = BotonesDeEstilo(estiloCaja);
    int indice = 0;
    // Button 3 wins when both flags are set. A default past the end of the set falls back to the
    // first button, so DefaultButton3 on OK/Cancel gives OK.
    if (estiloCaja & estilo::vbDefaultButton3) indice = 2;
    else if (estiloCaja & estilo::vbDefaultButton2) indice = 1;
    return botones.value(indice, botones.first());
}

int RespuestaAlCerrar(int estiloCaja) {
    const QList<int> botones = BotonesDeEstilo(estiloCaja);
    // Closing the box counts as Cancel when the set has one, and as OK for a lone OK; other sets
    // give 0.
    if (botones.contains(respuesta::vbCancel)) return respuesta::vbCancel;
    if (botones == QList<int>{respuesta::vbOK}) return respuesta::vbOK;
    return 0;
}

// Captions differ from PalabraRespuesta's log words for Abort and Ignore.
QString TextoBoton(int r) {
    switch (r) {
        case respuesta::vbOK: return QStringLiteral("Aceptar");
        case respuesta::vbCancel: return QStringLiteral("Cancelar");
        case respuesta::vbAbort: return QStringLiteral("Anular");
        case respuesta::vbRetry: return QStringLiteral("Reintentar");
        case respuesta::vbIgnore: return QStringLiteral("Omitir");
        case respuesta::vbYes: return QStringLiteral("Sí");
        case respuesta::vbNo: return QStringLiteral("No");
        default: return QString();
    }
}

namespace {

class DialogosConsola final : public ServicioDialogos {
public:
    int MsgBox(const QString& texto, int estiloCaja, const QString& titulo) override {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        // Never waits for input, so code run without a window still gets the default answer.
        return RespuestaPorDefecto(estiloCaja);
    }
    QString InputBox(const QString& texto, const QString& titulo, const QString& defecto) override {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        return defecto;
    }
};

// A static fallback, so Dialogos() always has an object to return.
DialogosConsola consola;
ServicioDialogos* instalado = &consola;

}  // namespace

ServicioDialogos& Dialogos() { return *instalado; }

// A null pointer restores the console fallback. The installed service is only pointed to, never
// deleted here, so it must outlive its installation.
void InstalarDialogos(ServicioDialogos* servicio) { instalado = servicio ? servicio : &consola; }

int MsgBox(const QString& texto, int estiloCaja, const QString& titulo) {
    return Dialogos().MsgBox(texto, estiloCaja, titulo.isEmpty() ? NombreEjecutable() : titulo);
}

QString InputBox(const QString& texto, const QString& titulo, const QString& defecto) {
    return Dialogos().InputBox(texto, titulo.isEmpty() ? NombreEjecutable() : titulo, defecto);
}

}  // namespace plataforma
