/*
 * Shows the helper's open-file dialog with the given title and filter and returns the chosen file
 * name, or nothing when it was cancelled.
 */
#include "access/ElectorArchivoDialogo.h"

#include "helper/DialogoArchivo.h"

using ayuda::DialogoArchivo;

namespace acceso {

std::optional<QString> ElectorArchivoDialogo::ElegirArchivo(const QString& titulo, const QString& filtro) {
    DialogoArchivo dialogo;
    dialogo.Titulo(titulo);
    dialogo.Filtro(filtro);
    dialogo.MostrarAbrir();
    if (dialogo.Cancelado()) return std::nullopt;
    return dialogo.NombreArchivo();
}

}  // namespace acceso
