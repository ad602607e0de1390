/*
 * Gives each test the maintenance window on the demo session, sends it key presses as an operator
 * would, and reads TA_QUENDAL back through separate connections to check what the window stored.
 * Abrir connects and sets the user before MostrarVentana, so both are in place when Form_Load
 * runs. The key helpers and the two state checks use `v`, so a window must be open first. The
 * window is built on `consulta`, and any connection string it assigns through it is kept in
 * `consulta.cadena`.
 */
#include "tests/maintenance/VentanaDemo.h"

#include "ado/Connection.h"
#include "shell/EstadoAplicacion.h"
#include "shell/Inicio.h"
#include "ado/Recordset.h"
#include "toolbar/UtilCx.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using inicio::Estado;
using inicio::InstalarServiciosInicio;
using mantenimiento::FRMTA_QUENDAL;

namespace {
const QString kCadena = QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =DEMO;UId=DEMO;Pwd=DEMO;");
}

// The start-up services are installed from an empty argument both here and in the destructor, so
// every test begins and ends on the same setup.
VentanaDemo::VentanaDemo() { InstalarServiciosInicio({}); }

VentanaDemo::~VentanaDemo() {
    // The window goes first, so it is destroyed before the services are replaced.
    v.reset();
    InstalarServiciosInicio({});
}

void VentanaDemo::Abrir() {
    Conectar();
    Estado().gNombreUsuario = QStringLiteral("DEMO");
    Estado().gClaveUsuario = QStringLiteral("DEMO");
    MostrarVentana();
}

void VentanaDemo::MostrarVentana() {
    v = std::make_unique<FRMTA_QUENDAL>(&consulta);
    v->Form_Load();
    v->show();
    v->activateWindow();
    QApplication::setActiveWindow(v.get());
    // A failed ASSERT only returns from this function, so callers must check HasFatalFailure
    // before they go on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    // Pending activation and focus events run here, so the first Pulsar finds the focused box.
    QApplication::processEvents();
}

void VentanaDemo::Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : v.get();
    QTest::keyClick(destino, tecla, modificadores);
    QApplication::processEvents();
}

void VentanaDemo::Escribir(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : v.get();
        // Unlike Pulsar, no events are processed between characters. In "Camión", the "ó" takes
        // the second branch: it goes out with the key of "Ó" and the text "ó".
        if (c.unicode() < 128) {
            QTest::keyClick(destino, c.toLatin1());
        } else {  // the key of a Latin-1 letter has the code of its capital
            QTest::sendKeyEvent(QTest::Click, destino, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
}

QVariant VentanaDemo::Columna(const QString& codigo, const QString& columna) {
    // Only the stored code is trimmed. "12" or "  12" stored both match the argument "12", but a
    // padded argument such as "  12" matches neither.
    return Valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) = '") + codigo + QStringLiteral("'"));
}

// Counts every row, whatever its code.
int VentanaDemo::Filas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(); }

QStringList VentanaDemo::Tabla() {
    // A connection of its own on kCadena, apart from the window's session.
    ado::Connection cn;
    cn.Open(kCadena);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL ORDER BY codigo"), cn);
    QStringList filas;
    // Padding is kept: code "  12" with GRUA gives "  12|GRUA".
    for (; !rs.Eof(); rs.MoveNext()) filas << rs.Fields(0).Value().toString() + QLatin1Char('|') + rs.Fields(1).Value().toString();
    return filas;
}

// Every one of the seven flags must match, so a mixed state, such as Grabar still enabled during
// code entry, fails both this check and EnEdicionDeDetalle.
bool VentanaDemo::EnEntradaDeCodigo() const {
    const barra::UtilCx& b = *v->UtilCx1;
    return v->txtFields[0]->isEnabled() && !v->txtFields[1]->isEnabled() && b.NuevoEnabled() && !b.CancelarEnabled() && !b.BorrarEnabled() &&
           !b.GrabarEnabled() && b.CerrarEnabled();
}

bool VentanaDemo::EnEdicionDeDetalle() const {
    const barra::UtilCx& b = *v->UtilCx1;
    return v->txtFields[0]->isEnabled() && v->txtFields[1]->isEnabled() && !b.NuevoEnabled() && b.CancelarEnabled() && b.BorrarEnabled() &&
           b.GrabarEnabled() && !b.CerrarEnabled();
}
