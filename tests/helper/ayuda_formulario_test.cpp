// The box-array operations: clearing, finding a column, advancing the focus, filtering keys.
#include "helper/AyudaFormulario.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using ayuda::AyudaFormulario;

namespace {

// Three indexed boxes with a DataField each, plus one box with neither property, all children of a
// window that is shown and made active so focus can move between them.
struct Ventana {
    QWidget w;
    QLineEdit* cajas[3];
    Ventana() {
        const char* columnas[] = {"codigo", "descripcion", "otra"};
        for (int i = 2; i >= 0; --i) {  // created out of order: the index decides
            cajas[i] = new QLineEdit(QString("texto%1").arg(i), &w);
            cajas[i]->setProperty("Index", i);
            cajas[i]->setProperty("DataField", columnas[i]);
            cajas[i]->move(0, 30 * i);
        }
        new QLineEdit("ajena", &w);  // not part of the array
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
    }
};

}  // namespace

TEST(AyudaFormulario, LimpiarEIndices) {
    Ventana v;
    const AyudaFormulario ayuda;
    // Cajas orders the boxes by their Index property, not by creation order, and leaves out the
    // box without one.
    EXPECT_EQ(AyudaFormulario::Cajas(&v.w), (QList<QLineEdit*>{v.cajas[0], v.cajas[1], v.cajas[2]}));
    EXPECT_EQ(ayuda.IndiceCampo("CODIGO", AyudaFormulario::Cajas(&v.w)), 0);
    // IndiceCampo compares DataField ignoring case and leading blanks, and gives -1 when no box
    // matches.
    EXPECT_EQ(ayuda.IndiceCampo(" Descripcion", AyudaFormulario::Cajas(&v.w)), 1);
    EXPECT_EQ(ayuda.IndiceCampo("precio", AyudaFormulario::Cajas(&v.w)), -1);
    // With an index only that box is cleared; without one every box in the array is.
    ayuda.LimpiarCampos(&v.w, 1);
    EXPECT_EQ(v.cajas[0]->text(), "texto0");
    EXPECT_EQ(v.cajas[1]->text(), "");
    ayuda.LimpiarCampos(&v.w);
    EXPECT_EQ(v.cajas[0]->text(), "");
}

TEST(AyudaFormulario, AvanzarSeQuedaEnLaUltima) {
    Ventana v;
    const AyudaFormulario ayuda;
    v.cajas[1]->setEnabled(true);
    v.cajas[0]->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), v.cajas[0]);
    // Enter (13) moves focus to the next enabled box in index order.
    ayuda.Avanzar(13);
    EXPECT_EQ(QApplication::focusWidget(), v.cajas[1]);
    v.cajas[2]->setEnabled(false);
    ayuda.Avanzar(13);
    EXPECT_EQ(QApplication::focusWidget(), v.cajas[1]);  // nothing enabled after it: it stays
    // Tab (9) is not an advance key, so focus does not move.
    ayuda.Avanzar(9);
    EXPECT_EQ(QApplication::focusWidget(), v.cajas[1]);
    EXPECT_TRUE(ayuda.EsTeclaAvance(13));
    EXPECT_FALSE(ayuda.EsTeclaAvance(9));
}

TEST(AyudaFormulario, FiltrarTecla) {
    const AyudaFormulario ayuda;
    // Printable characters (including 0xF1 and the apostrophe), backspace (8) and Enter (13) pass
    // unchanged, while the control codes 1, 22 and 127 become 0. A null widget is accepted here.
    const std::pair<int, int> casos[] = {{'a', 'a'}, {0xF1, 0xF1}, {'\'', '\''}, {8, 8}, {13, 13}, {1, 0}, {22, 0}, {127, 0}};
    for (auto [entrada, salida] : casos) {
        int tecla = entrada;
        ayuda.FiltrarTecla(nullptr, tecla);
        EXPECT_EQ(tecla, salida) << entrada;
    }
}
