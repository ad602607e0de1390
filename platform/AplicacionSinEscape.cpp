// Event delivery guarded by the last resort.
#include "platform/AplicacionSinEscape.h"

#include "platform/UltimoRecurso.h"

namespace plataforma {

bool AplicacionSinEscape::notify(QObject* receptor, QEvent* evento) {
    const EntregaDeEvento entrega;
    bool resultado = false;
    SinEscape([&] { resultado = QApplication::notify(receptor, evento); });
    return resultado;
}

}  // namespace plataforma
