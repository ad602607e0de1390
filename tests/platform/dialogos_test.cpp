// The dialog service: the scripted one used by every test, and the Qt boxes' buttons and keys.
#include "tests/support/DialogosGuionados.h"
#include "platform/DialogosQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plataforma;

TEST(Dialogos, EstilosBotonesYRespuestas) {
    EXPECT_EQ(BotonesDeEstilo(estilo::vbAbortRetryIgnore + estilo::vbCritical), (QList<int>{3, 4, 5}));
    EXPECT_EQ(RespuestaPorDefecto(estilo::vbYesNo + estilo::vbQuestion + estilo::vbDefaultButton2), respuesta::vbNo);
    EXPECT_EQ(RespuestaPorDefecto(estilo::vbYesNoCancel + estilo::vbDefaultButton3), respuesta::vbCancel);
    EXPECT_EQ(RespuestaAlCerrar(estilo::vbYesNo), 0);
    EXPECT_EQ(RespuestaAlCerrar(estilo::vbAbortRetryIgnore), 0);
    EXPECT_EQ(RespuestaAlCerrar(estilo::vbOKOnly), respuesta::vbOK);
    EXPECT_EQ(RespuestaAlCerrar(estilo::vbRetryCancel), respuesta::vbCancel);
    const QStringList textos = {TextoBoton(1), TextoBoton(2), TextoBoton(3), TextoBoton(4), TextoBoton(5), TextoBoton(6), TextoBoton(7)};
    EXPECT_EQ(textos, (QStringList{"Aceptar", "Cancelar", "Anular", "Reintentar", "Omitir", "Sí", "No"}));
}

TEST(Dialogos, ElGuionResponde) {
    DialogosGuionados guion;
    guion.espera("Titulo", "¿Borra?", estilo::vbYesNo, respuesta::vbYes).esperaEntrada("Clave", "secreto");
    EXPECT_EQ(MsgBox("¿Borra?", estilo::vbYesNo, "Titulo"), respuesta::vbYes);
    EXPECT_EQ(InputBox("Ingrese", "Clave"), "secreto");
    EXPECT_TRUE(guion.completo());
}

TEST(Dialogos, ElTituloVacioEsElNombreDelPrograma) {
    DialogosGuionados guion;
    guion.espera("pruebas_platform", "Hola", estilo::vbOKOnly, respuesta::vbOK);
    MsgBox("Hola");
}

namespace {

struct Pulsacion {
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};

// Types `teclas` into the box that opens next, each one to the widget that has the focus, as an
// operator does. A box still open afterwards is a failure, and is closed with its first button so
// the test goes on.
void alAbrirseLaCaja(QList<Pulsacion> teclas) {
    QTimer::singleShot(0, [=] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        QApplication::setActiveWindow(caja);
        for (const Pulsacion& p : teclas) {
            if (QApplication::activeModalWidget() != caja) break;
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : caja, p.tecla, p.modificadores);
        }
        // A letter answers through an animated click.
        QTest::qWait(250);
        if (QApplication::activeModalWidget() == caja) {
            ADD_FAILURE() << "la caja sigue abierta";
            caja->buttons().first()->click();
        }
    });
}

void alAbrirseLaCajaPulsar(const QString& boton) {
    QTimer::singleShot(0, [=] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        for (QAbstractButton* b : caja->buttons()) {
            if (b->text().remove(QLatin1Char('&')) == boton) b->click();
        }
    });
}

}  // namespace

TEST(DialogosQt, TeclasDeLasCajas) {
    DialogosQt qt;
    using namespace estilo;
    using namespace respuesta;
    struct Caso { int estilo; QList<Pulsacion> teclas; int esperado; };
    const Caso casos[] = {
        // Esc and the close button only where the box has Cancel or OK alone.
        {vbOKOnly, {{Qt::Key_Escape}}, vbOK},
        {vbOKCancel, {{Qt::Key_Escape}}, vbCancel},
        {vbRetryCancel + vbDefaultButton1, {{Qt::Key_Escape}}, vbCancel},
        // Esc does nothing in these: Enter then takes the default, which is not the last button.
        {vbYesNo + vbDefaultButton1, {{Qt::Key_Escape}, {Qt::Key_Return}}, vbYes},
        {vbAbortRetryIgnore + vbDefaultButton2, {{Qt::Key_Escape}, {Qt::Key_Return}}, vbRetry},
        // Enter takes the default button until the focus moves; then the focused one.
        {vbYesNo + vbDefaultButton2, {{Qt::Key_Return}}, vbNo},
        {vbYesNo + vbDefaultButton1, {{Qt::Key_Tab}, {Qt::Key_Return}}, vbNo},
        {vbYesNo + vbDefaultButton2, {{Qt::Key_Left}, {Qt::Key_Return}}, vbYes},
        {vbAbortRetryIgnore, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Enter, Qt::KeypadModifier}}, vbIgnore},
        {vbYesNoCancel, {{Qt::Key_Down}, {Qt::Key_Space}}, vbNo},
        // The underlined letter, with or without Alt.
        {vbYesNo + vbQuestion + vbDefaultButton2, {{Qt::Key_S}}, vbYes},
        {vbYesNo + vbDefaultButton1, {{Qt::Key_N}}, vbNo},
        {vbYesNo + vbDefaultButton2, {{Qt::Key_S, Qt::AltModifier}}, vbYes},
        {vbAbortRetryIgnore, {{Qt::Key_R}}, vbRetry},
        {vbAbortRetryIgnore, {{Qt::Key_O}}, vbIgnore},
        {vbYesNoCancel, {{Qt::Key_C}}, vbCancel},
        {vbOKCancel, {{Qt::Key_A}}, vbOK},
    };
    for (const Caso& c : casos) {
        alAbrirseLaCaja(c.teclas);
        EXPECT_EQ(qt.MsgBox("texto", c.estilo, "titulo"), c.esperado) << "estilo " << c.estilo;
    }
}

TEST(DialogosQt, BotonesEnCastellano) {
    DialogosQt qt;
    alAbrirseLaCajaPulsar("Sí");
    EXPECT_EQ(qt.MsgBox("¿Sigue?", estilo::vbYesNoCancel, "t"), respuesta::vbYes);
    alAbrirseLaCajaPulsar("Omitir");
    EXPECT_EQ(qt.MsgBox("Error", estilo::vbAbortRetryIgnore, "t"), respuesta::vbIgnore);
}
