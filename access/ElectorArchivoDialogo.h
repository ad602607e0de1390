// The file chooser with which the database object asks for a database file: the helper's
// open-file dialog, installed by app/ beside the access dialog.
#pragma once

#include "db/ElectorArchivo.h"

namespace acceso {

class ElectorArchivoDialogo final : public basedatos::ElectorArchivo {
public:
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro) override;
};

}  // namespace acceso
