#include "bench/AplicacionBench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

namespace {

std::vector<std::shared_ptr<void>>& Conservados() {
    static std::vector<std::shared_ptr<void>> conservados;
    return conservados;
}

}  // namespace

void ConservarHastaElFinal(std::shared_ptr<void> objeto) { Conservados().push_back(std::move(objeto)); }

int Ejecutar(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // A window may hold objects built after it: the newest go first.
    while (!Conservados().empty()) Conservados().pop_back();
    return 0;
}

}  // namespace bench
