// The database object (DB_Dll) on every engine: statements run with their records affected and
// their failures left in Errors, recordsets opened, the code check without case and trailing
// blanks, and the largest code.
#include "tests/motores/BaseDeMotor.h"

#include "ado/Constantes.h"
#include "platform/Dialogos.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/MotorQueFalla.h"

namespace {

class ContratoDb : public BaseDeMotor {
protected:
    void SetUp() override {
        BaseDeMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasDelEsquema({QStringLiteral("TA_QUENDAL")});
        AbrirSesion();
        if (HasFatalFailure()) return;
        db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   7', 'CAMION')\r\nINSERT INTO TA_QUENDAL VALUES ('  12', 'O''Higgins')\r\n"
                                             "INSERT INTO TA_QUENDAL VALUES ('  AB', 'Ñandú')\r\nINSERT INTO TA_QUENDAL VALUES ('  20', NULL)"));
        ASSERT_EQ(db.gCnn().Errors().Count(), 0);
    }
    int Filas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, ContratoDb, ::testing::ValuesIn(TodosLosMotores), NombreMotor);

// Statements report their records affected; a failing one raises nothing and shows no box but
// leaves its native number in the main instance's Errors, the text too long included (both
// engines refuse the row, so 8152 is never cleared as a warning there); the next one clears it.
TEST_P(ContratoDb, EjecutaConsultaSQL) {
    DialogosGuionados sinCajas;
    int64_t afectados = -1;
    QString sql = QStringLiteral("UPDATE TA_QUENDAL SET descripcion = 'X' WHERE codigo IN ('   7', '  12')");
    db.EjecutaConsultaSQL(sql, &afectados);
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(db.gCnn().Errors().Count(), 0);

    const struct {
        const char* sql;
        int32_t nativo;
    } fallos[] = {
        {"INSERT INTO TA_QUENDAL VALUES ('   7', 'OTRO')", ado::nativos::ClaveDuplicada},
        {"INSERT INTO TA_QUENDAL (descripcion) VALUES ('SIN CODIGO')", ado::nativos::NuloNoPermitido},
        {"INSERT INTO TA_QUENDAL VALUES ('   8', '123456789012345678901234567890123456789012345678901')", ado::nativos::Truncamiento},
        {"UPDATE NO_EXISTE SET x = 1", ado::nativos::ObjetoNoValido},
        {"UPDATE TA_QUENDAL SET WHERE", ado::nativos::SintaxisIncorrecta},
    };
    for (const auto& f : fallos) {
        db.EjecutaConsultaSQL(QString::fromUtf8(f.sql));
        ASSERT_GE(db.gCnn().Errors().Count(), 1) << f.sql;
        EXPECT_EQ(db.gCnn().Errors()[0].NativeError, f.nativo) << f.sql;
        db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_QUENDAL WHERE codigo = '  99'"), &afectados);
        EXPECT_EQ(db.gCnn().Errors().Count(), 0) << f.sql;
        EXPECT_EQ(afectados, 0);
    }
    EXPECT_EQ(Filas(), 4);
    EXPECT_TRUE(db.gOpenFlag);
}

// AbrirRecordset reads the rows (read-only by default, updatable when asked); a failure reaches
// the operator's box with the engine's description and leaves the recordset closed.
TEST_P(ContratoDb, AbrirRecordset) {
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL with(nolock) ORDER BY codigo"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.Fields(QStringLiteral("descripcion")).Value().toString(), QStringLiteral("CAMION"));

    ado::Recordset editable;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE codigo = '  20'"), editable, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_FALSE(editable.Eof());
    editable.Fields(QStringLiteral("descripcion")) = QStringLiteral("D'Artagnan");
    editable.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '  20'")).toString(), QStringLiteral("D'Artagnan"));

    QString descripcion;
    try {
        ado::Recordset directo;
        directo.Open(QStringLiteral("SELECT * FROM NO_EXISTE"), db.gCnn());
    } catch (const plataforma::ErrorRuntime& e) {
        descripcion = e.error().Description;
    }
    ASSERT_FALSE(descripcion.isEmpty());
    DialogosGuionados guion;
    guion.esperaConTexto(descripcion, plataforma::respuesta::vbAbort);
    ado::Recordset fallido;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), fallido);
    EXPECT_EQ(fallido.State(), ado::adStateClosed);
}

// The code check finds a code typed in another letter case and with blanks around it; a quote
// in the typed text is data, never SQL; with a recordset the row stays there for the caller.
TEST_P(ContratoDb, ExisteEnTabla) {
    DialogosGuionados sinCajas;
    const struct {
        const char* valor;
        const char* campo;
        bool existe;
    } casos[] = {
        {"7", "codigo", true},
        {"  7  ", "codigo", true},
        {"ab", "codigo", true},
        {"Ab   ", "codigo", true},
        {"aB", "Codigo", true},
        {"8", "codigo", false},
        {"camion", "descripcion", true},
        {"Camion   ", "descripcion", true},
        {"o'higgins  ", "descripcion", true},
        {"ÑANDÚ", "descripcion", true},
        {"nandu", "descripcion", false},
        {"x' OR '1'='1", "descripcion", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db.ExisteEnTabla(QStringLiteral("TA_QUENDAL"), QString::fromUtf8(c.valor), QString::fromLatin1(c.campo)), c.existe) << c.valor;
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("TA_QUENDAL"), QString(), QString(), nullptr, 8, QStringLiteral("descripcion = 'camion'")));
    ado::Recordset rs;
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("ta_quendal"), QStringLiteral("12"), QStringLiteral("codigo"), &rs));
    EXPECT_EQ(rs.Fields(QStringLiteral("descripcion")).Value().toString(), QStringLiteral("O'Higgins"));
    EXPECT_EQ(Filas(), 4);
}

// The largest code as a number (the next free code is built from it), invalid on an empty table.
TEST_P(ContratoDb, BuscaMaximo) {
    db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_QUENDAL WHERE codigo = '  AB'"));
    EXPECT_EQ(db.BuscaMaximo(QStringLiteral("TA_QUENDAL"), QStringLiteral("codigo")), QVariant(20.0));
    QString condicion = QStringLiteral("descripcion = 'camion'");
    EXPECT_EQ(db.BuscaMaximo(QStringLiteral("TA_QUENDAL"), QStringLiteral("codigo"), QVariant(), &condicion), QVariant(7.0));
    db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_QUENDAL"));
    EXPECT_FALSE(db.BuscaMaximo(QStringLiteral("TA_QUENDAL"), QStringLiteral("codigo")).isValid());
}

// The schema checks find a table and a column named in any case, as the update scripts name them.
TEST_P(ContratoDb, TablasYCamposSinMayusculas) {
    DialogosGuionados sinCajas;
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("TA_QUENDAL")));
    EXPECT_TRUE(db.ExisteTablaDB(QStringLiteral("ta_quendal")));
    EXPECT_FALSE(db.ExisteTablaDB(QStringLiteral("TA_NADA")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_QUENDAL"), QStringLiteral("DESCRIPCION")));
    EXPECT_TRUE(db.ExisteCampoDB(QStringLiteral("Ta_Quendal"), QStringLiteral("codigo")));
    EXPECT_FALSE(db.ExisteCampoDB(QStringLiteral("TA_QUENDAL"), QStringLiteral("OBS")));
}

// A connection dropped under a statement or a query (the engine in front failing as a dropped
// server does) is reopened and the call repeated without a word: the row arrives exactly once.
// A column added by VerCampoDB follows the schema's text rules on every engine: its length refused
// beyond it as truncation, compared without case and trailing blanks; a flag takes its default.
TEST_P(ContratoDb, UnCampoAgregadoSigueLasReglasDelEsquema) {
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("TA_QUENDAL"), QStringLiteral("Nota"), true, QStringLiteral("varchar(5)"), true));
    EXPECT_TRUE(db.VerCampoDB(QStringLiteral("TA_QUENDAL"), QStringLiteral("Activo"), true, QStringLiteral("bit"), false, 1));
    ASSERT_TRUE(db.ExisteCampoDB(QStringLiteral("TA_QUENDAL"), QStringLiteral("NOTA")));
    db.EjecutaConsultaSQL(QStringLiteral("UPDATE TA_QUENDAL SET Nota = 'Ab  ' WHERE codigo = '   7'"));
    EXPECT_EQ(db.gCnn().Errors().Count(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT codigo FROM TA_QUENDAL WHERE Nota = 'aB'")).toString(), QStringLiteral("   7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Activo FROM TA_QUENDAL WHERE codigo = '   7'")).toInt(), 1);
    db.EjecutaConsultaSQL(QStringLiteral("UPDATE TA_QUENDAL SET Nota = 'largo!' WHERE codigo = '   7'"));
    ASSERT_GE(db.gCnn().Errors().Count(), 1);
    EXPECT_EQ(db.gCnn().Errors().Item(0).NativeError, ado::nativos::Truncamiento);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nota FROM TA_QUENDAL WHERE codigo = '   7'")).toString().trimmed(), QStringLiteral("Ab"));
}

TEST_P(ContratoDb, ConexionCaidaSeReconectaYRepite) {
    DialogosGuionados sinCajas;
    pruebas::Fallos().ErrorRed(pruebas::Operacion::Ejecutar, 2);
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('  30', 'REPETIDA')"));
    EXPECT_EQ(db.gCnn().Errors().Count(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '  30'")).toInt(), 1);

    pruebas::Fallos().ErrorRed(pruebas::Operacion::AbrirRecordset, 1);
    EXPECT_TRUE(db.ExisteEnTabla(QStringLiteral("TA_QUENDAL"), QStringLiteral("30")));
    EXPECT_EQ(db.gCnn().State(), ado::adStateOpen);
    EXPECT_EQ(Filas(), 5);
}
