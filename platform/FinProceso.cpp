/*
 * Ends the process after an installed terminator sees the code; the test terminator throws
 * ProcesoTerminado, so nothing after it runs.
 */
#include "platform/FinProceso.h"

#include <cstdio>
#include <cstdlib>

namespace plataforma {

namespace {
std::function<void(int)>& terminadorInstalado() {
    static std::function<void(int)> t;
    return t;
}
}  // namespace

void TerminarProceso(int codigo) {
    if (auto& t = terminadorInstalado()) t(codigo);
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit skips atexit handlers and static destructors, hence the flushes before it.
    std::_Exit(codigo);
}

void InstalarTerminador(std::function<void(int)> terminador) { terminadorInstalado() = std::move(terminador); }

void TerminadorDePrueba(int codigo) { throw ProcesoTerminado{codigo}; }

}  // namespace plataforma
