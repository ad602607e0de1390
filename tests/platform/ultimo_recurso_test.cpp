// The last resort: the runtime's box, one error-log line and the end with status 1; a scope that
// ignores errors keeps them from ending the program.
#include "platform/Carpetas.h"
#include "tests/support/CarpetaDePrueba.h"
#include "platform/Dialogos.h"
#include "tests/support/DialogosGuionados.h"
#include "platform/FinProceso.h"
#include "platform/UltimoRecurso.h"

#include <gtest/gtest.h>

using namespace plataforma;

TEST(UltimoRecurso, CajaDelRuntimeLineaYFinConUno) {
    CarpetaDePrueba carpeta;
    const QString log = carpeta.archivo("CXERR.LOG");
    InstalarRegistroUltimoRecurso([&] { return log; });
    DialogosGuionados cajas;
    cajas.espera(NombreEjecutable(), QStringLiteral("Se ha producido el error '-2147467259' en tiempo de ejecución:\r\n\r\nel índice está dañado"),
                 estilo::vbOKOnly, respuesta::vbOK);
    int codigo = -1;
    try {
        SinEscape([] { Lanzar(errores::ErrorNoEspecificado, QStringLiteral("el índice está dañado")); });
    } catch (const ProcesoTerminado& fin) {
        codigo = fin.codigo;
    }
    EXPECT_EQ(codigo, 1);
    const QByteArray linea = carpeta.leer("CXERR.LOG");
    EXPECT_EQ(linea.count("\r\n"), 1) << linea.constData();
    EXPECT_TRUE(linea.contains(" Rutina:  Mensaje Se ha producido el error '-2147467259' en tiempo de ejecuci\xF3n: el \xEDndice est\xE1 da\xF1""ado Respondi\xF3 : \r\n"))
        << linea.constData();
    InstalarRegistroUltimoRecurso({});
}

TEST(UltimoRecurso, UnAmbitoQueIgnoraLosErroresLosDetieneAhi) {
    DialogosGuionados sinCajas;
    bool siguio = false;
    {
        const ErroresIgnorados ignorados;
        EXPECT_FALSE(SinEscape([] { Lanzar(errores::ArgumentoNoValido); }));
        siguio = true;
    }
    EXPECT_TRUE(siguio);
    // The end of the process is no error: it passes through.
    EXPECT_THROW(SinEscape([] { TerminarProceso(0); }), ProcesoTerminado);
}

TEST(UltimoRecurso, LosEventosDeUnaCajaModalNoHeredanElAmbitoQueIgnora) {
    CarpetaDePrueba carpeta;
    DialogosGuionados cajas;
    cajas.esperaConTexto("de la caja modal", respuesta::vbOK);
    const ErroresIgnorados ignorados;
    EXPECT_FALSE(SinEscape([] { Lanzar(errores::ArgumentoNoValido, QStringLiteral("del clic")); }));
    // A key handled inside the modal loop of the click's own box is a delivery of its own.
    const EntregaDeEvento entregaAnidada;
    EXPECT_THROW(SinEscape([] { Lanzar(errores::ArgumentoNoValido, QStringLiteral("de la caja modal")); }), ProcesoTerminado);
}
