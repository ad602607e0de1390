// Existence checks, one column of a row, and aggregates, on a real database; typed text with
// quotes is found and never changes the statement.
#include "tests/support/DialogosGuionados.h"
#include "tests/db/SesionDePrueba.h"
#include "tests/support/MotorQueFalla.h"


namespace {

// Fixture that seeds four rows in TA_QUENDAL on top of the SesionDePrueba session, so every test
// below starts from the same data.
class Consultas : public SesionDePrueba {
protected:
    Consultas() {
        // Codes are padded on the left to four characters ('   7', '  12'), which is why "7" and "
        // 7  " find a row in one search and not in the other. ' MOTO ' has blanks on both sides,
        // 'O''Higgins' stores one quote, and code '  20' has a NULL description for the DatosTabla
        // cases. The four INSERTs go as one batch joined by CRLF.
        Ejecutar("INSERT INTO TA_QUENDAL VALUES ('   7', 'CAMION')\r\nINSERT INTO TA_QUENDAL VALUES ('  12', 'O''Higgins')\r\n"
                 "INSERT INTO TA_QUENDAL VALUES ('   5', ' MOTO ')\r\nINSERT INTO TA_QUENDAL VALUES ('  20', NULL)");
    }
};

}  // namespace

TEST_F(Consultas, ExisteEnTablaYSinRecortar) {
    // Each row gives the value, field, condition and type, then the expected answer of
    // ExisteEnTabla (existe) and of ExisteEnTablaST (existeST). The pairs show that ExisteEnTabla
    // ignores blanks around the value, while ExisteEnTablaST only ignores letter case and trailing
    // blanks: "  7  " and "MOTO" are found by the first only. The "x' OR '1'='1" row is found by
    // neither, so its quotes are compared as text. With an empty value and field, the condition
    // alone decides, with or without its own " WHERE".
    const struct {
        QString valor, campo, condicion;
        QVariant tipo;
        bool existe, existeST;
    } casos[] = {
        {"7", "codigo", "", 8, true, false},
        {"  7  ", "codigo", "", 8, true, false},
        {"   7", "codigo", "", 8, true, true},
        {"O'Higgins", "descripcion", "", 8, true, true},
        {"x' OR '1'='1", "descripcion", "", 8, false, false},
        {"MOTO", "descripcion", "", 8, true, false},
        {" MOTO ", "descripcion", "", 8, true, true},
        // Another letter case and trailing blanks, on either side, as SQL Server compares texts.
        {"camion", "descripcion", "", 8, true, true},
        {"Camion   ", "descripcion", "", 8, true, true},
        {" moto", "descripcion", "", 8, true, true},
        {"o'higgins  ", "descripcion", "", 8, true, true},
        {"8", "codigo", "", 8, false, false},
        {"", "", "descripcion = 'CAMION'", 8, true, true},
        {"", "", "descripcion = 'AVION'", 8, false, false},
        {"", "", " WHERE descripcion = 'CAMION'", 8, true, true},
    };
    for (const auto& c : casos) {
        // The streamed value names the failing case in the test output.
        EXPECT_EQ(db.ExisteEnTabla("TA_QUENDAL", c.valor, c.campo, nullptr, c.tipo, c.condicion), c.existe) << c.valor.toStdString();
        EXPECT_EQ(db.ExisteEnTablaST("TA_QUENDAL", c.valor, c.campo, nullptr, c.tipo, c.condicion), c.existeST) << c.valor.toStdString();
    }
    // Given a recordset, a hit leaves the matching row readable through it, with the stored quote
    // intact.
    ado::Recordset rs;
    EXPECT_TRUE(db.ExisteEnTabla("TA_QUENDAL", "12", "codigo", &rs));
    EXPECT_EQ(rs.Fields("descripcion").Value(), "O'Higgins");
}

TEST_F(Consultas, DatosTabla) {
    // Each row searches valor in campo and expects the text of the devuelto field; recorta says
    // whether valor is trimmed first. "7" with recorta false gives "" because the stored code is '
    // 7'. A NULL description (code 20) and a missing code (99) both come back as an empty text.
    // The extra condition narrows the search, so 'AVION' also gives "".
    const struct {
        QString valor, devuelto, campo, condicion;
        QVariant tipo;
        bool recorta;
        QString esperado;
    } casos[] = {
        {"7", "descripcion", "codigo", "", 8, true, "CAMION"},
        {"7", "descripcion", "codigo", "", "'", true, "CAMION"},
        {"7", "descripcion", "codigo", "", 8, false, ""},
        {"O'Higgins", "codigo", "descripcion", "", 8, true, "  12"},
        {"20", "descripcion", "codigo", "", 8, true, ""},
        {"99", "descripcion", "codigo", "", 8, true, ""},
        {"7", "descripcion", "codigo", "descripcion = 'CAMION'", 8, true, "CAMION"},
        {"7", "descripcion", "codigo", "descripcion = 'AVION'", 8, true, ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(db.DatosTabla("TA_QUENDAL", c.valor, c.devuelto, c.campo, c.tipo, c.condicion, c.recorta), QVariant(c.esperado))
            << c.valor.toStdString();
    }
    // With gOpenFlag cleared, DatosTabla returns an invalid QVariant, unlike the empty text of a
    // row that is not found.
    db.gOpenFlag = false;
    EXPECT_FALSE(db.DatosTabla("TA_QUENDAL", "7", "descripcion").isValid());
}

TEST_F(Consultas, ErroresYConexionPerdida) {
    QString descripcion;
    // The engine's own description of the missing-table error is captured first, so the scripted
    // box can expect exactly the text ExisteEnTabla will show.
    try {
        ado::Recordset rs;
        rs.Open("SELECT * FROM NO_EXISTE", db.gCnn());
    } catch (const plataforma::ErrorRuntime& e) {
        descripcion = e.error().Description;
    }
    DialogosGuionados guion;
    // Box title, text, style 18 and the Abort answer; after that answer ExisteEnTabla reports
    // false.
    guion.espera("Aviso al Operador", descripcion, 18, plataforma::respuesta::vbAbort);
    EXPECT_FALSE(db.ExisteEnTabla("NO_EXISTE", "7"));

    // Back at once twice: repeated; back a third time: the box, whose Retry repeats once more.
    guion.espera("Aviso al Operador", QString::fromUtf8(ado::TextoErrorRed), 18, plataforma::respuesta::vbRetry);
    // Three network failures when opening the recordset: the first two are repeated at once, and
    // the third shows the box; Retry then succeeds, so the row is found.
    pruebas::Fallos().ErrorRed(pruebas::Operacion::AbrirRecordset, 3);
    EXPECT_TRUE(db.ExisteEnTabla("TA_QUENDAL", "7"));
}

TEST_F(Consultas, Agregados) {
    // The aggregates come back as doubles: the codes '   5', '   7', '  12' and '  20' give a last
    // code and maximum of 20.0 and a minimum of 5.0.
    EXPECT_EQ(db.BuscaUltimoCodigo("TA_QUENDAL", "codigo"), QVariant(20.0));
    EXPECT_EQ(db.BuscaMinimo("TA_QUENDAL", "codigo"), QVariant(5.0));
    EXPECT_EQ(db.BuscaMaximo("TA_QUENDAL", "codigo", QVariant(), nullptr), QVariant(20.0));
    EXPECT_FALSE(db.BuscaUltimoCodigo("AUX_ERR", "Id").isValid());  // empty table: no code yet

    // The codes '0100' and ' 9' make BuscaMaximo skip codes whose first non-blank character is
    // '0'. The maximum is therefore 9.0 rather than 100, even with the table name written in
    // lowercase.
    Ejecutar("CREATE TABLE V_MA_ARTICULOS (idarticulo varchar(10) NOT NULL PRIMARY KEY)");
    Ejecutar("INSERT INTO V_MA_ARTICULOS VALUES ('0100')\r\nINSERT INTO V_MA_ARTICULOS VALUES (' 9')");
    QString condicion;
    // When given a condition pointer, BuscaMaximo writes the filter it used back into it.
    EXPECT_EQ(db.BuscaMaximo("v_ma_articulos", "idarticulo", QVariant(), &condicion), QVariant(9.0));
    EXPECT_EQ(condicion, " substring(ltrim(idarticulo),1,1)<>'0'");
    // A condition of blanks counts as none: the WHERE never opens with "and".
    condicion = "   ";
    // The blank condition is replaced by the same filter, not appended to.
    EXPECT_EQ(db.BuscaMaximo("v_ma_articulos", "idarticulo", QVariant(), &condicion), QVariant(9.0));
    EXPECT_EQ(condicion, " substring(ltrim(idarticulo),1,1)<>'0'");
}
