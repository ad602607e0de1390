// The list lookup window on the demo database with a few hundred rows: searching as the operator
// types and on the server, marks, quantities, accept and cancel, the list's keys, F12, the
// column widths saved and applied, and a statement the database rejects.
#include "lookup/AnchosConsulta.h"
#include "tests/lookup/BaseConsultas.h"
#include "platform/ErrorEjecucion.h"
#include "platform/Geometria.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using consultas::CalcularGeometria;
using consultas::GeometriaLista;
using consultas::Lib_FrmCons3;

namespace {

// Most tests use this statement. It is ordered by descripcion, so text typed in the first box
// walks an alphabetical list. The server search at F5 keeps the TOP 1000 and puts its WHERE before
// the ORDER BY.
const QString kTipos = QStringLiteral("SELECT TOP 1000 descripcion,codigo FROM TA_QUENDAL ORDER BY descripcion");

class Lista : public BaseConsultas {
protected:
    static QString Seleccion(const Lib_FrmCons3& v, int columna = 0) { return v.Modelo->Texto(v.FilaActual(), columna); }
    // Counts matching rows straight from the database. The server-search checks then compare the
    // list against the database's own answer rather than a fixed number.
    int Contar(const QString& condicion) { return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE ") + condicion).toInt(); }
};

TEST_F(Lista, MuestraLasFilasConColumnasDeLetrasYBuscaMientrasSeEscribe) {
    LlenarTipos(300);
    auto v = AbrirLista(kTipos);
    // 312 is the row count after the fill, all under the TOP 1000 limit, so no row is cut off.
    ASSERT_EQ(v->Modelo->rowCount(), 312);
    EXPECT_EQ(v->Modelo->Encabezados(), (QStringList{QStringLiteral("descripcion"), QStringLiteral("codigo")}));
    // Column widths are measured by the window's own letter measure, so the checks compare letter
    // counts rather than pixels.
    EXPECT_EQ(v->AnchoColumna(0), v->AnchoLetras(50));
    EXPECT_EQ(v->AnchoColumna(1), v->AnchoLetras(4));
    EXPECT_EQ(v->CmbSearch.size(), 2u);
    // The Tag of each box names the column it searches; box 1 searches codigo.
    EXPECT_EQ(v->CmbSearch[1]->property("Tag").toString(), QStringLiteral("codigo"));
    EXPECT_EQ(v->TablaConsulta, QStringLiteral("TA_QUENDAL"));

    v->CmbSearch[0]->setFocus();
    // The search matches from the start of the text and ignores case, so lowercase "tipo 15"
    // chooses the first row starting "TIPO 15", which is "TIPO 150".
    Escribir(QStringLiteral("tipo 15"));
    EXPECT_EQ(Seleccion(*v), QStringLiteral("TIPO 150"));
    Escribir(QStringLiteral("x"));  // nothing starts so: the selection stays
    EXPECT_EQ(Seleccion(*v), QStringLiteral("TIPO 150"));
    v->CmbSearch[1]->setFocus();
    // Typing in box 1 searches the codigo column; the row whose codigo starts "12" is GRUA.
    // IndiceActual then holds 1, the index of the box that searched.
    Escribir(QStringLiteral("12"));
    EXPECT_EQ(Seleccion(*v), QStringLiteral("GRUA"));
    EXPECT_EQ(v->IndiceActual, 1);

    // The list starts ascending: the first click on a header sorts descending, the next ascending.
    QHeaderView* cabecera = v->ListView1->horizontalHeader();
    // The click lands 5 pixels inside section 1. Sorting codigo as text puts "9" above values such
    // as "12" or "100".
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(v->Modelo->Texto(0, 1), QStringLiteral("9"));  // as text
    // This click is on column 0, yet it sorts ascending, so ACOPLADO comes first.
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(v->Modelo->Texto(0, 0), QStringLiteral("ACOPLADO"));
    // Sorting keeps the same record chosen, not the same row number.
    EXPECT_EQ(Seleccion(*v), QStringLiteral("GRUA"));  // the chosen row stays chosen
}

TEST_F(Lista, BusquedaEnElServidorAcumulaCondicionesYNuevaBusquedaVuelve) {
    LlenarTipos(300);
    auto v = AbrirLista(kTipos);
    // With LIKE on, every space in the typed text becomes a wildcard and the text is wrapped in %,
    // for example "tipo 2" becomes '%tipo%2%'.
    v->CfgUsaConsultaLIKE = true;
    v->CmbSearch[0]->setFocus();
    Escribir(QStringLiteral("tipo 2"));
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(v->sql, QStringLiteral("SELECT TOP 1000 descripcion,codigo FROM TA_QUENDAL  where descripcion like '%tipo%2%' ORDER BY descripcion  "));
    EXPECT_EQ(v->Modelo->rowCount(), Contar(QStringLiteral("descripcion like '%tipo%2%'")));
    // The search box is emptied once its text has gone into the statement, so the next text typed
    // starts a new condition.
    EXPECT_TRUE(v->CmbSearch[0]->currentText().isEmpty());
    v->CmbSearch[1]->setFocus();
    Escribir(QStringLiteral("3"));
    // The second F5 joins its condition to the first with "and" instead of replacing it, so the
    // conditions pile up in sql.
    Pulsar(Qt::Key_F5);
    EXPECT_TRUE(v->sql.contains(QStringLiteral("'%tipo%2%'  and codigo like '%3%' ORDER BY")));
    EXPECT_EQ(v->Modelo->rowCount(), Contar(QStringLiteral("descripcion like '%tipo%2%' and codigo like '%3%'")));

    // Nueva brings back the full 312 rows and puts the focus back in the first box, ready for the
    // next search.
    QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
    EXPECT_EQ(v->Modelo->rowCount(), 312);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(v->CmbSearch[0]));

    // Without LIKE the text is a prefix and "*" stands for any characters.
    v->CfgUsaConsultaLIKE = false;
    // Example: "TIPO 1*5" becomes 'TIPO 1%5%', with "*" turned into % and a % added at the end.
    Escribir(QStringLiteral("TIPO 1*5"));
    Pulsar(Qt::Key_F5);
    EXPECT_TRUE(v->sql.contains(QStringLiteral("where descripcion like 'TIPO 1%5%' ORDER BY")));
    EXPECT_EQ(v->Modelo->rowCount(), Contar(QStringLiteral("descripcion like 'TIPO 1%5%'")));
}

TEST_F(Lista, UnaComillaEnLaBusquedaEsTextoComoSeEscribio) {
    // The doubled quote is SQL escaping, so the stored description is O'BRIEN.
    Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES (' 999', 'O''BRIEN')"));
    auto v = AbrirLista(kTipos);
    for (const bool like : {false, true}) {
        v->CfgUsaConsultaLIKE = like;
        // Nueva clears the conditions left by the previous round and gives box 0 the focus, which
        // is where Escribir types.
        QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
        Escribir(QStringLiteral("o'bri"));
        Pulsar(Qt::Key_F5);
        // Exactly one row in both modes shows the typed quote was kept as a literal character in
        // the condition.
        ASSERT_EQ(v->Modelo->rowCount(), 1) << like;
        EXPECT_EQ(v->Modelo->Texto(0, 0), QStringLiteral("O'BRIEN"));
    }
}

TEST_F(Lista, MarcasPorDefectoEspacioMarcarYAceptar) {
    auto v = std::make_unique<Lib_FrmCons3>();
    v->sql = QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY codigo");
    v->CheckBoxes = true;
    v->CampoDevuelto = QStringLiteral("codigo");
    // A comma list of values of CampoDevuelto to mark at load.
    v->ValoresDefault = QStringLiteral("1,12");
    v->Form_Load();
    v->show();
    QApplication::setActiveWindow(v.get());
    // The window must be active before keys are sent, or the presses do not reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QStringList marcadas;
    for (int f = 0; f < v->Modelo->rowCount(); ++f) {
        if (v->Modelo->Marcada(f)) marcadas << v->Modelo->Texto(f, 1);
    }
    EXPECT_EQ(marcadas, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12")}));  // "2" is a piece of "12"

    v->ListView1->setFocus();
    v->ListView1->selectRow(2);
    // Space toggles the mark on the current row. Three presses leave row 2 marked.
    Pulsar(Qt::Key_Space);
    EXPECT_TRUE(v->Modelo->Marcada(2));
    Pulsar(Qt::Key_Space);
    EXPECT_FALSE(v->Modelo->Marcada(2));
    Pulsar(Qt::Key_Space);
    // Return accepts. Valores gets the CampoDevuelto value of every marked row in list order, now
    // including row 2's "3".
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(v->Valores);
    EXPECT_EQ(*v->Valores, (QVariantList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("12")}));
    EXPECT_FALSE(v->isVisible());

    v->show();
    // Valores is reset so the second accept can be checked on its own.
    v->Valores = QVariantList();
    v->CampoDevuelto.clear();  // the first column's header is taken
    QTest::mouseClick(v->CmdTodos, Qt::LeftButton);
    v->CmdAceptar_Click();
    EXPECT_EQ(v->Valores->size(), 8);
    EXPECT_EQ(v->Valores->first().toString(), QStringLiteral("UTILITARIO"));
}

TEST_F(Lista, CantidadesConInsertarYSuprimir) {
    auto v = std::make_unique<Lib_FrmCons3>();
    // The column named **Cantidad** holds the quantities; every row starts at 2.50.
    v->sql = QStringLiteral("SELECT descripcion, codigo, '2.50' AS [**Cantidad**] FROM TA_QUENDAL ORDER BY codigo");
    v->UsaCantidades = true;
    v->CheckBoxes = true;
    v->Form_Load();
    v->show();
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    v->ListView1->setFocus();
    v->ListView1->selectRow(0);
    // Insert adds one to the quantity and marks the row, 2.50 to 3.5. The new value is written
    // without the two fixed decimals.
    Pulsar(Qt::Key_Insert);
    EXPECT_EQ(v->Modelo->Texto(0, 2), QStringLiteral("3.5"));
    EXPECT_TRUE(v->Modelo->Marcada(0));
    // Queues the answer "0.5" for the input box titled "Carga de Datos" that Shift+Insert opens;
    // the quantity becomes 0.50.
    cajas.esperaEntrada(QStringLiteral("Carga de Datos"), QStringLiteral("0.5"));
    Pulsar(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(v->Modelo->Texto(0, 2), QStringLiteral("0.50"));
    // Delete sets the quantity to 0.00 and takes the mark off.
    Pulsar(Qt::Key_Delete);
    EXPECT_EQ(v->Modelo->Texto(0, 2), QStringLiteral("0.00"));
    EXPECT_FALSE(v->Modelo->Marcada(0));
    // A non-numeric answer leaves the quantity as it was.
    cajas.esperaEntrada(QStringLiteral("Carga de Datos"), QStringLiteral("abc"));
    Pulsar(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(v->Modelo->Texto(0, 2), QStringLiteral("0.00"));
}

TEST_F(Lista, AceptarDevuelveLasColumnasYCancelarNada) {
    auto v = AbrirLista(QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY codigo"));
    v->CampoDevuelto = QStringLiteral("codigo");
    // NO_ESTA is not a column of the statement.
    v->CmpsDevueltos = QStringList{QStringLiteral("descripcion"), QStringLiteral("NO_ESTA")};
    Pulsar(Qt::Key_Down);  // from the search box to the list, on its first row
    // The second Down moves to row 1, whose codigo is "2".
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(v->ValorDevuelto.toString(), QStringLiteral("2"));
    // A column the list does not show repeats the value read before it.
    EXPECT_EQ(*v->Valores, (QVariantList{QStringLiteral("CAMIONETA"), QStringLiteral("CAMIONETA")}));

    // Shown again, Escape cancels. It empties ValorDevuelto, leaves Valores unset and hides the
    // window.
    v->show();
    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(v->ValorDevuelto.toString(), QString());
    EXPECT_FALSE(v->Valores);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Lista, TeclasDeLaListaEscribenEnLaCajaDeBusqueda) {
    auto v = AbrirLista(kTipos);
    v->ListView1->setFocus();
    // A letter typed in the list goes to box 0, moves the focus there and searches at once. "G"
    // chooses GRUA.
    Pulsar(Qt::Key_G);
    EXPECT_EQ(v->CmbSearch[0]->currentText(), QStringLiteral("G"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(v->CmbSearch[0]));
    EXPECT_EQ(Seleccion(*v), QStringLiteral("GRUA"));
    v->ListView1->setFocus();
    // A keypad digit is appended as the plain digit.
    Pulsar(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(v->CmbSearch[0]->currentText(), QStringLiteral("G5"));
    v->ListView1->setFocus();
    // Backspace in the list removes the last character from the box.
    Pulsar(Qt::Key_Backspace);
    EXPECT_EQ(v->CmbSearch[0]->currentText(), QStringLiteral("G"));
    v->ListView1->setFocus();
    Pulsar(Qt::Key_F2);  // the character of its key code, 113
    EXPECT_EQ(v->CmbSearch[0]->currentText(), QStringLiteral("Gq"));
}

TEST_F(Lista, F12InformaUnFaltanteSoloEnArticulos) {
    auto v = AbrirLista(QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
    // EsArticulos is set because the statement reads V_MA_ARTICULOS; F12 acts only then.
    ASSERT_TRUE(v->EsArticulos);
    v->ListView1->setFocus();
    Pulsar(Qt::Key_F12);  // no row selected yet: nothing
    v->ListView1->selectRow(0);
    // With the answer this queues, F12 goes on to write a row to MV_FALTANTES for row 0's article.
    cajas.espera(QStringLiteral("Atención!"), QStringLiteral("Desea informar el articulo 1001 FILTRO DE ACEITE\r\ncomo un faltante de stock?"), 36, 6);
    Pulsar(Qt::Key_F12);
    // The stored id is right-justified to 25 characters: "1001" with 21 spaces in front.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdArticulo FROM MV_FALTANTES")).toString(), QStringLiteral("1001").rightJustified(25));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Usuario FROM MV_FALTANTES")).toString(), QStringLiteral("DEMO"));
}

TEST_F(Lista, AnchosGuardadosPorTablaYAplicados) {
    // Each line is "table","width|width|". The lines for OTRA and ULTIMA belong to other lookups
    // and must survive the save.
    carpeta.escribir(QStringLiteral("CONSULTASLEN.CVX"), "\"OTRA\",\"100|200|\"\r\n\"TA_QUENDAL\",\"1200|600|\"\r\n\"ULTIMA\",\"5|\"\r\n");
    {
        auto v = AbrirLista(kTipos);
        EXPECT_EQ(v->AnchoColumna(0), 1200);
        // The operator drags the borders: the file gets the widths shown less the cells' padding.
        v->ListView1->setColumnWidth(0, 160 + v->RellenoCelda(0));
        v->ListView1->setColumnWidth(1, 80 + v->RellenoCelda(1));
        v->GrabarCfg = true;
        // With GrabarCfg set, unloading saves the widths at 15 units per pixel: 160 becomes 2400
        // and 80 becomes 1200.
        v->Form_Unload();
    }
    // The TA_QUENDAL line is removed from its place and written again at the end. The other lines
    // keep their order and their bytes.
    EXPECT_EQ(carpeta.leer(QStringLiteral("CONSULTASLEN.CVX")), QByteArray("\"OTRA\",\"100|200|\"\r\n\"ULTIMA\",\"5|\"\r\n\"TA_QUENDAL\",\"2400|1200|\"\r\n"));
    // The save leaves no CONSULTASLEN.AUX behind.
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("CONSULTASLEN.AUX"))));
    {
        auto v = AbrirLista(kTipos);
        EXPECT_EQ(v->AnchoColumna(0), 2400);
        EXPECT_EQ(v->AnchoColumna(1), 1200);
    }
    // A line with fewer widths than columns sets those and leaves the rest as built.
    carpeta.escribir(QStringLiteral("CONSULTASLEN.CVX"), "\"TA_QUENDAL\",\"2400|\"\r\n");
    auto v = AbrirLista(kTipos);
    EXPECT_EQ(v->AnchoColumna(0), 2400);
    // Column 1 had no saved width, so it keeps its built width of 4 letters.
    EXPECT_EQ(v->AnchoColumna(1), v->AnchoLetras(4));
}

TEST(GeometriaLista, DeLosAnchosDeLasColumnas) {
    // Each box starts where the widths before it end: box 1 at 1000, box 2 at 1000+2000=3000. The
    // last box is 50 narrower than its column, 2950.
    const GeometriaLista g = CalcularGeometria({1000, 2000, 3000}, 6721);
    ASSERT_EQ(g.cajas.size(), 3u);
    EXPECT_EQ(g.cajas[1].izquierda, 1000);
    EXPECT_EQ(g.cajas[2].izquierda, 3000);
    EXPECT_EQ(g.cajas[2].ancho, 2950);
    EXPECT_EQ(g.lista, 6360);
    EXPECT_EQ(g.panel, 6360);
    // barra is the sum of the widths, 6000; lista and panel are 360 more, 6360.
    EXPECT_EQ(g.barra, 6000);
    EXPECT_EQ(g.barraMaximo, 4104);
    EXPECT_EQ(g.ventana, 6640);
    // Moving the second argument from 6721 down to 6720 changes the window width from 6640 to
    // 6240.
    EXPECT_EQ(CalcularGeometria({1000, 2000, 3000}, 6720).ventana, 6240);
    // A single 40000-wide column gives a barraMaximo capped at 32700.
    EXPECT_EQ(CalcularGeometria({40000}, 100000).barraMaximo, 32700);
}

TEST_F(Lista, UnaSentenciaRechazadaSeInformaUnaVez) {
    // One message containing the table name is expected. The list is then left with no rows.
    cajas.esperaConTexto(QStringLiteral("NO_EXISTE"), 3);
    auto v = AbrirLista(QStringLiteral("SELECT codigo FROM NO_EXISTE"));
    EXPECT_EQ(v->Modelo->rowCount(), 0);
}

TEST_F(Lista, SinFilasTieneSusColumnasYCajas) {
    auto v = AbrirLista(QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL WHERE codigo = 'nada'"));
    EXPECT_EQ(v->Modelo->rowCount(), 0);
    EXPECT_EQ(v->Modelo->columnCount(), 2);
    // With no rows, the columns still come from the statement, so the second search box is built
    // and shown.
    EXPECT_TRUE(v->CmbSearch[1]->isVisible());
}

}  // namespace

namespace {

TEST_F(Lista, FilasDeArticulosDelColorDeSuNivelDeStock) {
    // PUNTOPEDIDO and Stock are the columns the stock colouring reads.
    Ejecutar(QStringLiteral("CREATE TABLE T_ARTICULOS (DESCRIPCION varchar(20) NULL, IDARTICULO char(4) NULL, PUNTOPEDIDO int NULL, Stock int NULL)"));
    for (const char* fila : {"('A', '1', 0, 5)", "('B', '2', 10, 12)", "('C', '3', 10, 3)", "('D', '4', 10, 10)", "('E', '5', 0, 0)", "('F', '6', 0, -2)"})
        Ejecutar(QStringLiteral("INSERT INTO T_ARTICULOS VALUES ") + QLatin1String(fila));
    // Builds a window for the statement and returns the foreground colour of column 1 on each row,
    // or "-" where no colour is set.
    auto colores = [](const QString& sql) {
        Lib_FrmCons3 v;
        v.sql = sql;
        v.CampoDevuelto = QStringLiteral("IDARTICULO");
        v.MuestraStock = QStringLiteral("si");
        v.StkNivel1 = 0x0000FF;  // red, in the platform's colour numbers
        v.StkNivel2 = 0x00FF00;
        v.StkNivel3 = 0xFF0000;
        v.StkNivel4 = 0;
        v.Form_Load();
        QStringList nombres;
        for (int f = 0; f < v.Modelo->rowCount(); ++f) {
            const QVariant c = v.Modelo->data(v.Modelo->index(f, 1), Qt::ForegroundRole);
            nombres << (c.isValid() ? c.value<QColor>().name() : QStringLiteral("-"));
        }
        return nombres;
    };
    // In row order: A (point 0, stock 5) gets level 1, B (10, 12) level 2 and C (10, 3) level 3. D
    // at its point, E at zero and F below zero get level 4. Platform colour numbers are BGR, so
    // 0x0000FF shows as #ff0000.
    EXPECT_EQ(colores(QStringLiteral("SELECT DESCRIPCION, IDARTICULO, PUNTOPEDIDO, Stock FROM T_ARTICULOS ORDER BY DESCRIPCION")),
              (QStringList{"#ff0000", "#00ff00", "#0000ff", "#000000", "#000000", "#000000"}));
    // Without a PUNTOPEDIDO column no row is coloured.
    EXPECT_EQ(colores(QStringLiteral("SELECT DESCRIPCION, IDARTICULO, Stock FROM T_ARTICULOS ORDER BY DESCRIPCION")),
              (QStringList{"-", "-", "-", "-", "-", "-"}));
}

}  // namespace

namespace {

TEST_F(Lista, EncabezadosYAnchosSegunElCampoYLaSentencia) {
    // NOM_PCLASE3 gives the header MAYORISTA for PRECIO3. No NOM_PCLASE4 row is inserted, so
    // PRECIO4 shows an empty header.
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, Grupo) VALUES ('NOM_PCLASE3', 'MAYORISTA', 'GENERAL')"));
    auto cuentas = AbrirLista(QStringLiteral("SELECT DESCRIPCION, CODIGO, CAST(1 AS decimal(18,2)) AS IMPORTE FROM MA_CUENTAS"));
    EXPECT_EQ(cuentas->AnchoColumna(0), cuentas->AnchoLetras(60));  // varchar(100): at most 60
    cuentas.reset();
    auto conDiez = std::make_unique<Lib_FrmCons3>();
    conDiez->sql = QStringLiteral("SELECT DESCRIPCION, CODIGO FROM MA_CUENTAS");
    // "@10" widens each column by 10 letters: 60 becomes 70, and codigo's 15 becomes 25.
    conDiez->ValoresDefault = QStringLiteral("@10");
    conDiez->Form_Load();
    EXPECT_EQ(conDiez->AnchoColumna(0), conDiez->AnchoLetras(70));
    EXPECT_EQ(conDiez->AnchoColumna(1), conDiez->AnchoLetras(25));  // varchar(15) + 10

    auto articulos = std::make_unique<Lib_FrmCons3>();
    articulos->sql = QStringLiteral("SELECT DESCRIPCION, IDARTICULO, 1 AS PRECIO3, 2 AS PRECIO4 FROM V_MA_ARTICULOS");
    articulos->ValoresDefault = QStringLiteral("@10");  // no effect on articles
    articulos->Form_Load();
    EXPECT_EQ(articulos->Modelo->Encabezados(), (QStringList{"DESCRIPCION", "IDARTICULO", "MAYORISTA", ""}));
    EXPECT_EQ(articulos->AnchoColumna(0), articulos->AnchoLetras(60));
}

TEST_F(Lista, NuevoArrancaElProgramaDeMantenimientoDeLaTabla) {
    auto v = AbrirLista(kTipos);
    cajas.esperaConTexto(QStringLiteral("No se pudo iniciar"), 5);  // no such program beside the tests
    // A second message is queued after the start failure; the first message seen names ABMTABLAS.
    cajas.espera(QStringLiteral("Atención"), QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), 16, 1);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    EXPECT_TRUE(cajas.vistos().first().contains(QStringLiteral("ABMTABLAS")));
    EXPECT_TRUE(v->isVisible());  // the window stays open
}

TEST_F(Lista, UnUsuarioComunLeeLasFamiliasPorSuSinonimo) {
    // Without admin rights the families are read through the view's synonym, and MA_CUENTAS gives
    // 1 row.
    sesion.gEsAdmin = false;  // as for the demo user OPERADOR
    auto v = AbrirLista(QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS ORDER BY IdFamilia"));
    EXPECT_EQ(v->Modelo->rowCount(), 4);
    auto cuentas = AbrirLista(QStringLiteral("SELECT DESCRIPCION, CODIGO FROM MA_CUENTAS ORDER BY CODIGO"));
    EXPECT_EQ(cuentas->Modelo->rowCount(), 1);
}

}  // namespace

namespace {

TEST_F(Lista, ElTextoInicialEligeSuFilaComoSiSeEscribiera) {
    LlenarTipos(300);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("TIPO 38"), QStringLiteral("TIPO 380")},  // far down the list
        {QStringLiteral("  grua "), QStringLiteral("GRUA")},
        {QStringLiteral("ZZZ"), QString()},  // nothing starts so: nothing chosen
    };
    for (const auto& [inicial, elegida] : casos) {
        SCOPED_TRACE(inicial.toStdString());
        auto v = std::make_unique<Lib_FrmCons3>();
        v->sql = kTipos;
        v->FiltroInicial = inicial;
        v->Form_Load();
        v->show();
        // Lets queued events run, so the search on the initial text and the scrolling happen
        // before the checks.
        QApplication::processEvents();
        // The box keeps the text exactly as given, spaces included, yet " grua " still chooses
        // GRUA.
        EXPECT_EQ(v->CmbSearch[0]->currentText(), inicial);
        if (elegida.isEmpty()) {
            EXPECT_EQ(v->FilaActual(), -1);
            continue;
        }
        ASSERT_GE(v->FilaActual(), 0);
        EXPECT_EQ(Seleccion(*v), elegida);
        // The chosen row has been scrolled into the visible part of the list.
        EXPECT_TRUE(v->ListView1->viewport()->rect().intersects(v->ListView1->visualRect(v->ListView1->currentIndex())));
    }
}

TEST_F(Lista, ElStockVacioONoNumericoSeInformaMuestreONoLosColores) {
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULOS_STOCK (DESCRIPCION varchar(20) NULL, IDARTICULO char(4) NULL, PUNTOPEDIDO varchar(10) NULL, Stock varchar(10) NULL)"));
    // B has an empty stock, C a non-numeric point and D a NULL point.
    for (const char* fila : {"('A', '1', '0', '5')", "('B', '2', '10', '')", "('C', '3', 'x', '3')", "('D', '4', NULL, '1')"})
        Ejecutar(QStringLiteral("INSERT INTO ARTICULOS_STOCK VALUES ") + QLatin1String(fila));
    const QString tiposNoCoinciden = plataforma::DescripcionError(plataforma::errores::TiposNoCoinciden);
    for (const char* muestra : {"SI", "NO", ""}) {
        SCOPED_TRACE(muestra);
        // The three type-mismatch messages come whatever MuestraStock says; only the colouring
        // depends on it.
        for (int i = 0; i < 3; ++i) cajas.esperaConTexto(tiposNoCoinciden, 5);  // Ignorar: the next row
        Lib_FrmCons3 v;
        v.sql = QStringLiteral("SELECT DESCRIPCION, IDARTICULO, PUNTOPEDIDO, Stock FROM ARTICULOS_STOCK ORDER BY DESCRIPCION");
        v.CampoDevuelto = QStringLiteral("IDARTICULO");
        v.MuestraStock = QString::fromLatin1(muestra);
        v.StkNivel1 = 0x0000FF;
        v.Form_Load();
        // Every queued message was shown, so all three bad rows were reported.
        EXPECT_TRUE(cajas.completo());
        EXPECT_EQ(v.Modelo->rowCount(), 4);
        // Only "SI" colours the first row.
        EXPECT_EQ(v.Modelo->data(v.Modelo->index(0, 0), Qt::ForegroundRole).isValid(), QByteArray(muestra) == "SI");
    }
}

TEST_F(Lista, UsarUDBCLeeEnLaSegundaBase) {
    estadisticas.gServidor = QStringLiteral("(localdb)");
    estadisticas.gDBName = estadisticas.gUsuario = estadisticas.gUserPassWord = QStringLiteral("CX_ESTADISTICAS");
    estadisticas.OpenServerADODB(false, 3, QString(), true, false);
    ASSERT_TRUE(estadisticas.gOpenFlag);
    // This row exists only in the second database, so the count tells which one was read.
    estadisticas.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('SOLO_ESTADISTICAS', 'X')"));
    Lib_FrmCons3 v;
    // The same window is loaded twice, switching UsarUDBC between loads.
    for (const bool segunda : {true, false}) {
        v.UsarUDBC = segunda;
        v.sql = QStringLiteral("SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'SOLO_ESTADISTICAS'");
        v.Form_Load();
        EXPECT_EQ(v.Modelo->rowCount(), segunda ? 1 : 0) << segunda;
    }
    v.UsarUDBC = true;
    v.Form_Unload();
    // Unloading resets UsarUDBC to false.
    EXPECT_FALSE(v.UsarUDBC);
}

TEST_F(Lista, NoPoderGuardarLosAnchosMuestraLaDescripcionDelError) {
    // A folder with this name blocks the file, so saving fails with permission denied.
    ASSERT_TRUE(QDir(carpeta.archivo(QString())).mkdir(QStringLiteral("CONSULTASLEN.AUX")));  // no file can take its name
    auto v = AbrirLista(kTipos);
    v->GrabarCfg = true;
    cajas.espera(QStringLiteral("Aviso al Operador"), plataforma::DescripcionError(plataforma::errores::PermisoDenegado), 16, 1);
    v->Form_Unload();
    // After the failure no CONSULTASLEN.CVX is written either.
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("CONSULTASLEN.CVX"))));
}

}  // namespace
