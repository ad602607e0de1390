/*
 * Builds the shell's error box and shows it: the log is CXERR.LOG in the folder
 * CarpetaRegistroShell picks, the box carries the shell's own title, and the answer from
 * MostrarCajaError is narrowed to a 16-bit code for the callers.
 */
#include "shell/MensajeError.h"

#include "platform/CajaError.h"
#include "platform/Carpetas.h"
#include "helper/Sistema.h"
#include "helper/Utilidades.h"

using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

QString CarpetaRegistroShell() {
    QString carpeta;
    if (!plataforma::VariableEntorno(QStringLiteral("temp")).isEmpty()) carpeta = plataforma::VariableEntorno(QStringLiteral("tmp"));
    // A value of only blanks trims to empty and so falls through to the helper's folder below.
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty()) carpeta = Sistema().CarpetaAuxiliar();
    carpeta = Utilidades().CarpetaConBarra(carpeta);
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

int16_t MensajeError(const plataforma::ErrorEjecucion& CodErr, std::optional<int> Botones, const QString& Rutina) {
    const plataforma::CajaError caja{plataforma::RutaEnCarpeta(CarpetaRegistroShell(), QStringLiteral("CXERR.LOG")),
                                     QStringLiteral(" Aviso al operador!!! - 2 "), true};
    return static_cast<int16_t>(plataforma::MostrarCajaError(caja, CodErr, Botones, Rutina));
}

}  // namespace inicio
