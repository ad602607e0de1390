// The step runner's answers and the end of the process.
#include "platform/EjecutorPasos.h"
#include "platform/FinProceso.h"

#include <gtest/gtest.h>

using namespace plataforma;

namespace {

struct Traza {
    std::vector<std::string> pasos;
    int fallosRestantes = 1;
};

std::vector<Paso> pasosConFallo(Traza& t) {
    return {
        [&] { t.pasos.push_back("uno"); },
        [&] {
            t.pasos.push_back("dos");
            if (t.fallosRestantes-- > 0) Lanzar(errores::ArgumentoNoValido);
        },
        [&] { t.pasos.push_back("tres"); },
    };
}

}  // namespace

// Each case lets the second step fail once and answers with the given code through
// RespuestaDesdeCodigo. The run must show the steps that ran, whether it completed, and that the
// operator was asked only once.
TEST(EjecutorPasos, LasTresRespuestasDelOperador) {
    struct Caso { int codigo; std::vector<std::string> esperado; bool completo; };
    const Caso casos[] = {
        {4, {"uno", "dos", "dos", "tres"}, true},   // Reintentar: the failed step runs again
        {5, {"uno", "dos", "tres"}, true},          // Ignorar: the next step
        {3, {"uno", "dos"}, false},                 // Abortar: leave
        {0, {"uno", "dos"}, false},                 // already reported: leave
    };
    for (const Caso& c : casos) {
        Traza t;
        int preguntas = 0;
        // The handler receives every failure of a step. In every case here there is only one
        // failure, because a retried "dos" finds fallosRestantes already at 0.
        const auto r = EjecutarPasos(pasosConFallo(t), [&](const ErrorEjecucion& e) {
            ++preguntas;
            EXPECT_EQ(e.Number, 5);
            EXPECT_FALSE(e.Description.isEmpty());
            return RespuestaDesdeCodigo(c.codigo);
        });
        EXPECT_EQ(t.pasos, c.esperado) << "respuesta " << c.codigo;
        EXPECT_EQ(r.completo, c.completo);
        EXPECT_EQ(preguntas, 1);
        // ultimoError keeps the failure even when the run ends complete after a retry or an
        // ignore.
        ASSERT_TRUE(r.ultimoError.has_value());
    }
}

TEST(EjecutorPasos, ContinuarSiempreYTerminarAntes) {
    Traza t;
    // With 99, "dos" fails on every run, so "tres" can only be reached when the failure is passed
    // over with no question asked.
    t.fallosRestantes = 99;
    EXPECT_TRUE(EjecutarContinuando(pasosConFallo(t)).completo);
    EXPECT_EQ(t.pasos, (std::vector<std::string>{"uno", "dos", "tres"}));

    std::vector<std::string> vistos;
    // A step may return a Flujo or nothing. The first step to return Flujo::Terminar stops the run
    // before "b", and completo becomes false.
    const auto r = EjecutarContinuando({[&] { vistos.push_back("a"); return Flujo::Terminar; }, [&] { vistos.push_back("b"); }});
    EXPECT_FALSE(r.completo);
    EXPECT_EQ(vistos, std::vector<std::string>{"a"});
}

TEST(EjecutorPasos, ElFinDelProcesoNoLoDetieneNingunManejador) {
    std::vector<std::string> vistos;
    // ProcesoTerminado thrown by TerminarProceso is not swallowed the way a step's error is. It
    // leaves EjecutarContinuando, and the second step never runs.
    EXPECT_THROW(EjecutarContinuando({[&] { TerminarProceso(3); }, [&] { vistos.push_back("después"); }}), ProcesoTerminado);
    EXPECT_TRUE(vistos.empty());
}

TEST(EjecutorPasos, UnErrorSinManejadorLlegaAlLlamador) {
    // A routine without a handler of its own is a plain call inside the caller's step.
    auto rutinaSinManejador = [] { Lanzar(errores::ObjetoCerrado); };
    int numero = 0;
    // The error thrown by the lambda is caught by the step's handler as error 3704.
    EjecutarPasos({[&] { rutinaSinManejador(); }}, [&](const ErrorEjecucion& e) { numero = e.Number; return Respuesta::Salir; });
    EXPECT_EQ(numero, 3704);
}
