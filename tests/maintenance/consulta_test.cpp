// F5 and the right button on the code box open the lookup of the window's own table on the demo
// database: a code chosen from the keyboard is loaded, a cancelled lookup empties the box.
#include "platform/Carpetas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "tests/maintenance/VentanaDemo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using consultas::CrearMascarasConsultas;
using consultas::InstalarConsulta;
using consultas::Lib_ClsCons3;
using consultas::Lib_FrmCons3;

namespace {

// Opens the window, then installs a lookup whose MostrarModal shows the dialog without blocking.
// It records the dialog's SQL, lets `accion` drive it with keys, and hides it. The lookup call
// therefore returns as soon as `accion` is done.
class ConsultaDesdeVentana : public VentanaDemo {
protected:
    ConsultaDesdeVentana() {
        Abrir();
        objeto = std::make_unique<Lib_ClsCons3>();
        InstalarConsulta(objeto.get());
        // The mask path must be set before CrearMascarasConsultas, which builds the masks there.
        objeto->gRutaMascaraConsultas = carpeta.archivo(QStringLiteral("consultas.cvx"));
        CrearMascarasConsultas();  // as the start-up does
        objeto->MostrarModal = [this](QDialog& ventana) {
            // The cast relies on the lookup always passing a Lib_FrmCons3.
            sentencias << static_cast<Lib_FrmCons3&>(ventana).sql;
            ventana.show();
            QApplication::setActiveWindow(&ventana);
            // A non-fatal failure, so `accion` and hide still run and the window's lookup call can
            // return.
            if (!QTest::qWaitForWindowActive(&ventana)) ADD_FAILURE() << "la consulta no se activó";
            if (accion) accion();
            ventana.hide();
        };
    }
    // The destructor body runs before the members are destroyed, so the lookup is uninstalled
    // while `objeto` still exists.
    ~ConsultaDesdeVentana() override { InstalarConsulta(nullptr); }

    std::unique_ptr<Lib_ClsCons3> objeto;
    std::function<void()> accion;
    QStringList sentencias;
};

TEST_F(ConsultaDesdeVentana, F5EligeUnCodigoConElTecladoYLoCarga) {
    // Filters the list with "gru", then moves down and accepts. The row taken is code 12, GRUA.
    accion = [this] {
        Escribir(QStringLiteral("gru"));
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Return);
    };
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(sentencias, QStringList{QStringLiteral("SELECT TOP 1000 descripcion,codigo FROM ta_quendal  ORDER BY descripcion ")});
    EXPECT_EQ(v->txtFields[0]->text(), QStringLiteral("  12"));  // right-aligned by the code check
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("GRUA"));
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(QApplication::focusWidget(), v->txtFields[1]);
    EXPECT_TRUE(objeto->CampoDevuelto.isEmpty());
}

TEST_F(ConsultaDesdeVentana, CancelarConElBotonDerechoVaciaElCodigoYLoAvisaDosVeces) {
    accion = [this] { Pulsar(Qt::Key_Escape); };
    // Two identical warnings are expected from this one cancelled lookup.
    cajas.espera(QStringLiteral("Aviso al operador..."), QStringLiteral(" Debe informar el Codigo!"), -1, 1);
    cajas.espera(QStringLiteral("Aviso al operador..."), QStringLiteral(" Debe informar el Codigo!"), -1, 1);
    // The right button opens the same lookup F5 does, and it is recorded once.
    QTest::mouseClick(v->txtFields[0], Qt::RightButton);
    EXPECT_EQ(sentencias.size(), 1);
    EXPECT_TRUE(v->txtFields[0]->text().isEmpty());
    EXPECT_TRUE(EnEntradaDeCodigo());
}

TEST_F(ConsultaDesdeVentana, LaDescripcionNoTieneConsulta) {
    Escribir(QStringLiteral("3"));
    // Return after code 3 moves the focus to the description box, which the assert then checks.
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v->txtFields[1]);
    Pulsar(Qt::Key_F5);
    // Neither F5 nor the right button on the description box opens a lookup, so no SQL is
    // recorded.
    QTest::mouseClick(v->txtFields[1], Qt::RightButton);
    EXPECT_TRUE(sentencias.isEmpty());
}

}  // namespace
