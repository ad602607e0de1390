// The list lookup window driven by Tab as an operator does: the order the controls take the focus
// in, and Tab in the list leaving it with the chosen row as it was.
#include "tests/lookup/BaseConsultas.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString kPorCodigo = QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY codigo");

class ListaTeclado : public BaseConsultas {
protected:
    // The control that has the focus; a search box for the text box inside it.
    static QWidget* Enfocado() {
        QWidget* foco = QApplication::focusWidget();
        if (foco && qobject_cast<QComboBox*>(foco->parentWidget())) return foco->parentWidget();
        return foco;
    }
    static std::string Nombre(const QWidget* w) { return w ? w->objectName().toStdString() : "(nada)"; }
    static void Tab(int veces = 1) {
        for (int i = 0; i < veces; ++i) Pulsar(Qt::Key_Tab);
    }
    static void TabAtras() { Pulsar(Qt::Key_Tab, Qt::ShiftModifier); }
};

TEST_F(ListaTeclado, TabRecorreLasCajasLaListaYLosBotonesEnOrden) {
    struct Caso {
        const char* sentencia;
        const char* recargada;  // a later load of the same window on another statement; nullptr: none
        int cajas;
    };
    const Caso casos[] = {
        {"SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY descripcion", nullptr, 2},
        {"SELECT descripcion, codigo, descripcion AS otra FROM TA_QUENDAL ORDER BY codigo", nullptr, 3},
        // The third box, hidden by the second load, is skipped.
        {"SELECT descripcion, codigo, descripcion AS otra FROM TA_QUENDAL ORDER BY codigo", "SELECT descripcion, codigo FROM TA_QUENDAL", 2},
        // Boxes made by the second load take their places in the chain.
        {"SELECT codigo FROM TA_QUENDAL", "SELECT descripcion, codigo, descripcion AS otra FROM TA_QUENDAL", 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sentencia);
        auto v = AbrirLista(QString::fromLatin1(caso.sentencia));
        if (caso.recargada) {
            v->sql = QString::fromLatin1(caso.recargada);
            v->Form_Load();
        }
        std::vector<QWidget*> cadena(v->CmbSearch.begin(), v->CmbSearch.begin() + caso.cajas);
        cadena.insert(cadena.end(), {v->ListView1, v->CmdAceptar, v->CmdTodos, v->CmdCancelar, v->CmdNueva, v->CmdNuevo, v->CmbSearch[0]});
        v->CmbSearch[0]->setFocus();
        for (size_t i = 1; i < cadena.size(); ++i) {
            Tab();
            EXPECT_EQ(Enfocado(), cadena[i]) << "Tab " << i << ": " << Nombre(Enfocado());
        }
        for (size_t i = cadena.size() - 1; i-- > 0;) {
            TabAtras();
            EXPECT_EQ(Enfocado(), cadena[i]) << "Mayús+Tab hacia " << i << ": " << Nombre(Enfocado());
        }
    }
}

TEST_F(ListaTeclado, TabSaleDeLaListaSinCambiarLaFilaElegida) {
    auto v = AbrirLista(kPorCodigo);
    v->CampoDevuelto = QStringLiteral("codigo");
    const int vueltaCompleta = 8;  // two boxes, the list, five buttons
    for (const int fila : {0, 3, 7}) {
        SCOPED_TRACE(fila);
        v->show();
        QApplication::setActiveWindow(v.get());
        v->ListView1->setFocus();
        v->ListView1->selectRow(fila);
        const QString elegida = v->Modelo->Texto(fila, 1);

        Tab();
        EXPECT_EQ(Enfocado(), v->CmdAceptar);
        EXPECT_EQ(v->FilaActual(), fila);
        TabAtras();
        TabAtras();
        EXPECT_EQ(Enfocado(), v->CmbSearch[1]);
        Tab();
        EXPECT_EQ(Enfocado(), v->ListView1);
        EXPECT_EQ(v->FilaActual(), fila);

        // Tab, Tab, Enter from the list presses "&Marcar", never "&Aceptar" on another row.
        Tab(2);
        Pulsar(Qt::Key_Return);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->FilaActual(), fila);

        // Round the whole chain back to the list: Enter accepts the row the operator chose.
        Tab(vueltaCompleta - 2);
        ASSERT_EQ(Enfocado(), v->ListView1);
        Pulsar(Qt::Key_Return);
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(v->ValorDevuelto.toString(), elegida);
    }
}

TEST_F(ListaTeclado, EscribirTabTabYEnterAceptaLaFilaHallada) {
    LlenarTipos(30);
    auto v = AbrirLista(QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY descripcion"));
    v->CampoDevuelto = QStringLiteral("codigo");
    Escribir(QStringLiteral("tipo 12"));
    ASSERT_EQ(v->Modelo->Texto(v->FilaActual(), 0), QStringLiteral("TIPO 120"));
    Tab(2);
    EXPECT_EQ(Enfocado(), v->ListView1);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(v->ValorDevuelto.toString(), QStringLiteral("120"));
}

}  // namespace
