// What every benchmark with windows shares: one QApplication on the offscreen platform, and the
// objects the benchmarks build once (windows, databases) owned here, so that they are destroyed
// before the application is, never by the exit handlers after it.
#pragma once

#include <memory>

namespace bench {

// Runs the benchmarks named on the command line; returns main's status.
int Ejecutar(int argc, char** argv);

void ConservarHastaElFinal(std::shared_ptr<void> objeto);

// Keeps `objeto` until the benchmarks end (destroyed newest first) and returns it.
template <class T>
T& Conservar(std::unique_ptr<T> objeto) {
    T& referencia = *objeto;
    ConservarHastaElFinal(std::shared_ptr<void>(std::move(objeto)));
    return referencia;
}

}  // namespace bench
