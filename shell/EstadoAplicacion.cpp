/*
 * Holds the program's one state record, created on first use.
 */
#include "shell/EstadoAplicacion.h"

namespace inicio {

EstadoAplicacion& Estado() {
    static EstadoAplicacion estado;
    return estado;
}

}  // namespace inicio
