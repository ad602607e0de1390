// The tree lookup window: the family tree and the general tree by code prefixes, searching as
// the operator types and on the server, accepting by the returned column, and marks that reach
// six levels down.
#include "tests/lookup/BaseConsultas.h"
#include "lookup/Lib_FrmCons3Tree.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using consultas::Lib_FrmCons3Tree;

namespace {

// Fixture for the tree lookup window, built directly instead of through a lookup, so each test
// reads the window's tree and returned value itself.
class Arbol : public BaseConsultas {
protected:
    // The statement, returned column and marks are set before Form_Load because the tree is built
    // from them there. The window is then shown and made active so the keys sent by Pulsar and
    // Escribir reach it. EXPECT is used rather than ASSERT because gtest's ASSERT cannot return
    // from a function that returns a value.
    std::unique_ptr<Lib_FrmCons3Tree> Abrir(const QString& sql, const QString& campo = QStringLiteral("CODIGO"), bool marcas = false) {
        auto v = std::make_unique<Lib_FrmCons3Tree>();
        v->sql = sql;
        v->CampoDevuelto = campo;
        v->CheckBoxes = marcas;
        v->Form_Load();
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        return v;
    }
    // Each node as "parent code>code", in node order; the root's code is empty.
    static QStringList Forma(const Lib_FrmCons3Tree& v) {
        QStringList forma;
        QTreeWidgetItemIterator it(v.TreeV);
        // The iterator visits nodes depth first, parents before children. The root has no parent
        // and an empty code, so its entry is ">".
        for (; *it; ++it) forma << Lib_FrmCons3Tree::Codigo((*it)->parent()) + QLatin1Char('>') + Lib_FrmCons3Tree::Codigo(*it);
        return forma;
    }
};

// The inserted 0201 hangs under 02 by its code prefix, next to the demo's 0101 and 0102 under 01.
// Nodes are keyed by "A" plus their code, the root's caption is "Consulta...", and each other node
// shows "code - description".
TEST_F(Arbol, FamiliasBajoSuFamiliaMadre) {
    Ejecutar(QStringLiteral("INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0201', 'SINTETICOS')"));
    auto v = Abrir(QStringLiteral("select * from v_ta_familias"), QStringLiteral("IDFAMILIA"));
    EXPECT_EQ(Forma(*v), (QStringList{QStringLiteral(">"), QStringLiteral(">01"), QStringLiteral("01>0101"), QStringLiteral("01>0102"),
                                      QStringLiteral(">02"), QStringLiteral("02>0201")}));
    EXPECT_EQ(v->TreeV->topLevelItem(0)->text(0), QStringLiteral("Consulta..."));
    EXPECT_EQ(v->Nodo(QStringLiteral("A0101"))->text(0), QStringLiteral("0101 - FILTROS"));

    v->CmbSearch->setFocus();
    Escribir(QStringLiteral("fre"));  // a description's start, not a code's
    EXPECT_EQ(v->TreeV->currentItem(), v->Nodo(QStringLiteral("A0102")));
    v->TreeV->setCurrentItem(v->Nodo(QStringLiteral("A02")));
    // Accept returns the current node's code in the IDFAMILIA column, "02", whatever the search
    // had selected before.
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    EXPECT_EQ(v->ValorDevuelto.toString(), QStringLiteral("02"));
}

// Return in the tree neither accepts nor hides the window, so ValorDevuelto stays an invalid
// QVariant.
TEST_F(Arbol, EnterEnElArbolNoAcepta) {
    auto v = Abrir(QStringLiteral("select * from v_ta_familias"), QStringLiteral("IDFAMILIA"));
    v->TreeV->setFocus();
    v->TreeV->setCurrentItem(v->Nodo(QStringLiteral("A02")));
    Pulsar(Qt::Key_Return);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->ValorDevuelto.isValid());
}

// Codes nest by prefix: 101 under 10 under 1, while 2 and 3 have no shorter prefix and sit under
// the root. F5 inserts the description filter before ORDER BY. Once 1 is filtered out, 10 hangs
// from the root and 101 stays under it.
TEST_F(Arbol, GeneralPorPrefijosYBusquedaEnElServidor) {
    Ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
    for (const char* fila : {"('1', 'ACTIVO')", "('10', 'CAJA')", "('101', 'CAJA CHICA')", "('2', 'PASIVO')", "('3', 'O''BRIEN SA')"})
        Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ") + QLatin1String(fila));
    auto v = Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"));
    EXPECT_EQ(Forma(*v), (QStringList{QStringLiteral(">"), QStringLiteral(">1"), QStringLiteral("1>10"), QStringLiteral("10>101"),
                                      QStringLiteral(">2"), QStringLiteral(">3")}));

    v->CmbSearch->setFocus();
    Escribir(QStringLiteral("caja"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(v->sql, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS  where Descripcion like '%caja%' ORDER BY CODIGO"));
    EXPECT_EQ(Forma(*v), (QStringList{QStringLiteral(">"), QStringLiteral(">10"), QStringLiteral("10>101")}));
    Escribir(QStringLiteral("chica"));
    Pulsar(Qt::Key_F5);
    // Only "CAJA CHICA" matches, and with no prefix left in the result, 101 hangs directly from
    // the root.
    EXPECT_EQ(Forma(*v), (QStringList{QStringLiteral(">"), QStringLiteral(">101")}));

    // A second window whose statement has no ORDER BY. The typed apostrophe still finds row 3,
    // which was stored with a doubled quote.
    auto otra = Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS"));
    otra->CmbSearch->setFocus();
    Escribir(QStringLiteral("o'b"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(Forma(*otra), (QStringList{QStringLiteral(">"), QStringLiteral(">3")}));
}

// Each accept hides the window, so it is shown again before the next case. 7 is found in TA_CCOSTO
// and 1.1.01 among the accounts. 9 is in neither and gives an empty string.
TEST_F(Arbol, AceptarBuscaElCodigoEnCentrosDeCostoYLuegoEnCuentas) {
    Ejecutar(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('7', 'TALLER')"));
    auto v = Abrir(QStringLiteral("SELECT '7', 'TALLER' UNION ALL SELECT '1.1.01', 'CAJA' UNION ALL SELECT '9', 'NINGUNA'"));
    for (const auto& [clave, esperado] : {std::pair{"A7", "7"}, std::pair{"A1.1.01", "1.1.01"}, std::pair{"A9", ""}}) {
        v->show();
        v->TreeV->setCurrentItem(v->Nodo(QLatin1String(clave)));
        v->CmdAceptar_Click();
        EXPECT_EQ(v->ValorDevuelto.toString(), QLatin1String(esperado)) << clave;
        EXPECT_FALSE(v->isVisible());
    }
    v->show();
    // Escape leaves an empty value and no list of marked values.
    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(v->ValorDevuelto.toString(), QString());
    EXPECT_FALSE(v->Valores);
}

// The codes form one chain, each one character longer than its parent, so 12345678 is seven levels
// below 1. Checking 1 reaches 1234567 but not 12345678. Checking the root reaches 1 to 123456, six
// levels; with 1234567 already checked, 8 values come back: the root and seven codes.
TEST_F(Arbol, LaMarcaBajaSeisNivelesYSeDevuelvenLasMarcadas) {
    auto v = Abrir(QStringLiteral("SELECT '1', 'a' UNION ALL SELECT '12', 'b' UNION ALL SELECT '123', 'c' UNION ALL SELECT '1234', 'd' "
                                  "UNION ALL SELECT '12345', 'e' UNION ALL SELECT '123456', 'f' UNION ALL SELECT '1234567', 'g' "
                                  "UNION ALL SELECT '12345678', 'h'"),
                   QStringLiteral("IDFAMILIA"), true);
    v->Nodo(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(v->Nodo(QStringLiteral("A1234567"))->checkState(0), Qt::Checked);   // six levels below
    EXPECT_EQ(v->Nodo(QStringLiteral("A12345678"))->checkState(0), Qt::Unchecked); // seven
    v->Nodo(QStringLiteral("A"))->setCheckState(0, Qt::Checked);
    v->CmdAceptar_Click();
    ASSERT_TRUE(v->Valores);
    EXPECT_EQ(v->Valores->size(), 8);
    EXPECT_EQ(v->Valores->first().toString(), QString());  // the root's empty code
}

// A statement with no rows still leaves the root node, and nothing else.
TEST_F(Arbol, SinFilasQuedaLaRaiz) {
    auto v = Abrir(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = 'nada'"));
    EXPECT_EQ(Forma(*v), QStringList{QStringLiteral(">")});
}

}  // namespace
