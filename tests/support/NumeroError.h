// The runtime error number a call raises, for tests that expect one (0 when it raises none).
#pragma once

#include "platform/ErrorEjecucion.h"

#include <cstdint>
#include <utility>

template <class F>
int32_t NumeroError(F&& llamada) {
    try {
        std::forward<F>(llamada)();
    } catch (const plataforma::ErrorRuntime& e) {
        return e.numero();
    }
    return 0;
}
