// Statement execution and recordsets: the prefix and synonyms, truncation warnings, closing with
// a pending edit, and lost-connection recovery through the connection's fault seam.
#include "tests/support/DialogosGuionados.h"
#include "tests/db/MotorGrabador.h"
#include "tests/db/SesionDePrueba.h"

#include "platform/FinProceso.h"
#include "tests/support/MotorQueFalla.h"

namespace respuesta = plataforma::respuesta;

namespace {

// Inserts the row with code '   1' that the recovery cases use; any row left in the table means
// the statement was written.
const QString Insertar = QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('   1', 'AUTO')");
// Exact text of the lost-connection box for the test session's database and server. Per its text,
// YES retries the connection and NO closes the application.
const QString TextoPerdida = QStringLiteral(
    "\r\n\r\n\r\nSe perdio la conexion con la base de datos EMPRESA\r\n Servidor (localdb)\r\n\r\n"
    "Elija SI para reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n");

}  // namespace

// The @Admin_ prefix is removed from the table name in any letter case, and the QString passed in
// is rewritten to the statement actually run. The same characters inside a quoted value reach the
// row unchanged.
TEST_F(SesionDePrueba, PrefijoAdminYTextoTecleado) {
    QString sentencia = "INSERT INTO @Admin_TA_QUENDAL (codigo, descripcion) VALUES ('   2', 'x@Admin_y TRANS')";
    db.EjecutaConsultaSQL(sentencia);
    EXPECT_EQ(sentencia, "INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('   2', 'x@Admin_y TRANS')");
    EXPECT_EQ(Valor("SELECT descripcion FROM TA_QUENDAL"), "x@Admin_y TRANS");

    QString consulta = "SELECT * FROM @admin_TA_QUENDAL WHERE codigo = '   2'";
    ado::Recordset rs;
    db.AbrirRecordset(consulta, rs);
    EXPECT_EQ(consulta, "SELECT * FROM TA_QUENDAL WHERE codigo = '   2'");
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_FALSE(rs.Eof());
}

// The embedded engine refuses a text longer than its column: the error stays, so the caller
// never takes the lost row for saved. An engine that stores the text cut reports 8152 as a
// warning, which is cleared.
TEST_F(SesionDePrueba, AvisoDeTruncamiento) {
    int64_t afectadas = -1;
    db.EjecutaConsultaSQL("INSERT INTO TA_QUENDAL VALUES ('   3', '" + QString(60, 'A') + "')", &afectadas);
    // The failing insert leaves two error records, the truncation first, and stores nothing.
    ASSERT_EQ(db.gCnn().Errors().Count(), 2);
    EXPECT_EQ(db.gCnn().Errors()[0].NativeError, ado::nativos::Truncamiento);
    EXPECT_FALSE(Valor("SELECT codigo FROM TA_QUENDAL").isValid());

    // MotorQueCorta wraps the real engine and reports cortaTextoLargo in its data, like an engine
    // that stores cut text. Each ejecutar writes a short row through the real engine, then throws
    // the truncation and statement-terminated records. The connection treats these as warnings and
    // clears them, so the count is 0 and 'AAAA' is saved.
    class MotorQueCorta final : public pruebas::MotorDelante {
    public:
        explicit MotorQueCorta(std::unique_ptr<ado::Motor> real) : MotorDelante(std::move(real)), datos_(real_->datos()) { datos_.cortaTextoLargo = true; }
        const ado::DatosMotor& datos() const override { return datos_; }
        std::unique_ptr<ado::Resultado> ejecutar(const QString&, int64_t& afectados) override {
            real_->ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   4', 'AAAA')"), afectados);
            throw ado::FalloMotor({ado::Error{ado::errores::DatosTruncados, "truncado", "", "22001", ado::nativos::Truncamiento},
                                   ado::Error{ado::errores::DatosTruncados, "terminada", "", "01000", ado::nativos::InstruccionTerminada}});
        }
        ado::DatosMotor datos_;
    };
    // The wrapper takes over the connection's engine and keeps the previous one as the real engine
    // it writes through.
    db.gCnn().nucleo()->motor = std::make_unique<MotorQueCorta>(std::move(db.gCnn().nucleo()->motor));
    db.EjecutaConsultaSQL("INSERT INTO TA_QUENDAL VALUES ('   4', '" + QString(60, 'A') + "')");
    EXPECT_EQ(db.gCnn().Errors().Count(), 0);
    EXPECT_EQ(Valor("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   4'"), "AAAA");
    db.gCnn().Close();
    db.gCnn().Open();

    // Records left by an earlier call, however many, never outlive the next statement: the
    // collection describes the last call that reached the engine.
    for (const int cuantos : {2, 3}) {
        // Two and then three stale truncation records are loaded by hand; a successful UPDATE must
        // leave none, whatever the count.
        std::vector<ado::Error> avisos(cuantos, ado::Error{0, "truncado", "", "01000", ado::nativos::Truncamiento});
        db.gCnn().Errors().Reemplazar(avisos);
        db.EjecutaConsultaSQL("UPDATE TA_QUENDAL SET descripcion = 'B'");
        EXPECT_EQ(db.gCnn().Errors().Count(), 0);
    }
}

// CierraRecordset does nothing on a closed recordset. With an AddNew pending, it closes the
// recordset without saving the new row, so the table stays empty.
TEST_F(SesionDePrueba, CierraRecordset) {
    ado::Recordset rs;
    db.CierraRecordset(rs);  // closed: nothing happens
    db.AbrirRecordset("SELECT * FROM TA_QUENDAL", rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    rs.AddNew();
    rs.Fields("codigo") = QStringLiteral("   4");
    db.CierraRecordset(rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_FALSE(Valor("SELECT codigo FROM TA_QUENDAL").isValid());
}

// Each case: how many executions and reconnections fail, the answers to the lost-connection box,
// and whether the row ends up written.
TEST_F(SesionDePrueba, RecuperacionEnEjecutaConsultaSQL) {
    // fallosEjecutar and fallosAbrir set how many executions and reconnections fail, and
    // respuestas lists the box answers. One or two failed executions are each repeated after a
    // reconnect; a third failure is not. With five failed reconnections, four attempts run before
    // the first box: YES, the fifth fails, YES, the sixth succeeds. A statement with BEGIN
    // TRANSACTION is never repeated.
    const struct {
        const char* caso;
        QString sentencia;
        int fallosEjecutar, fallosAbrir;
        std::vector<int> respuestas;
        bool escrita;
    } casos[] = {
        {"reconecta y repite", Insertar, 1, 0, {}, true},
        {"repite por segunda vez", Insertar, 2, 0, {}, true},
        {"no repite una tercera", Insertar, 3, 0, {}, false},
        {"cuatro intentos antes de preguntar", Insertar, 1, 5, {respuesta::vbYes, respuesta::vbYes}, true},
        {"transaccion nunca se repite", "BEGIN TRANSACTION\r\n" + Insertar + "\r\nCOMMIT TRANSACTION", 1, 0, {}, false},
    };
    for (const auto& c : casos) {
        Ejecutar("DELETE FROM TA_QUENDAL");
        DialogosGuionados guion;
        // Each scripted answer is expected against the exact lost-connection text with style 20.
        for (const int r : c.respuestas) guion.espera("AVISO AL OPERADOR", TextoPerdida, 20, r);
        pruebas::Fallos().ErrorRed(pruebas::Operacion::Ejecutar, c.fallosEjecutar);
        pruebas::Fallos().ErrorRed(pruebas::Operacion::Abrir, c.fallosAbrir);
        db.EjecutaConsultaSQL(c.sentencia);
        EXPECT_EQ(Valor("SELECT codigo FROM TA_QUENDAL").isValid(), c.escrita) << c.caso;
        // The connection must end open in every case, even when the row was not written.
        EXPECT_EQ(db.gCnn().State(), ado::adStateOpen) << c.caso;
        // Clears any execution failures left over so they cannot reach the next case.
        pruebas::Fallos().ErrorRed(pruebas::Operacion::Ejecutar, 0);
    }
}

// With the server down, YES retries and the next box answered NO ends the program by throwing
// ProcesoTerminado. The test catches that exception and then brings the server back.
TEST_F(SesionDePrueba, NoEnLaPerdidaDeConexionTerminaElPrograma) {
    DialogosGuionados guion;
    guion.espera("AVISO AL OPERADOR", TextoPerdida, 20, respuesta::vbYes).espera("AVISO AL OPERADOR", TextoPerdida, 20, respuesta::vbNo);
    pruebas::Fallos().ServidorCaido(true);
    EXPECT_THROW(db.EjecutaConsultaSQL(Insertar), plataforma::ProcesoTerminado);
    pruebas::Fallos().ServidorCaido(false);
}

TEST_F(SesionDePrueba, RecuperacionEnAbrirRecordset) {
    Ejecutar(Insertar);
    {   // Back at once: the open is not repeated on its own; the error box decides.
        DialogosGuionados guion;
        // A single network failure while opening is not repeated on its own: the general error box
        // shows the code and text, and Retry opens again. The recorded box text names
        // AbrirRecordset and 5.
        guion.esperaConTexto("Ha ocurrido el Siguiente Error (-2147467259) " + QString::fromUtf8(ado::TextoErrorRed), respuesta::vbRetry);
        pruebas::Fallos().ErrorRed(pruebas::Operacion::AbrirRecordset, 1);
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM TA_QUENDAL", rs);
        EXPECT_EQ(rs.State(), ado::adStateOpen);
        ASSERT_EQ(guion.vistos().size(), 1);
        EXPECT_TRUE(guion.vistos()[0].contains(" - AbrirRecordset Aviso al operador!!! - 5 |")) << guion.vistos()[0].toStdString();
    }
    {   // Server away: two attempts, then the operator is asked before each further one.
        DialogosGuionados guion;
        guion.espera("AVISO AL OPERADOR", TextoPerdida, 20, respuesta::vbYes).espera("AVISO AL OPERADOR", TextoPerdida, 20, respuesta::vbYes);
        // One failed open, then three failed reconnections: two attempts fail without asking, a
        // YES lets the third fail, and a second YES lets the fourth succeed.
        pruebas::Fallos().ErrorRed(pruebas::Operacion::AbrirRecordset, 1);
        pruebas::Fallos().ErrorRed(pruebas::Operacion::Abrir, 3);
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM TA_QUENDAL", rs);
        EXPECT_EQ(rs.State(), ado::adStateOpen);
    }
}

// MotorGrabador records each statement sent. For an ordinary user, a DROP VIEW/CREATE VIEW script
// gets the SS_ prefix on MA_CUENTAS, but only when nothing follows the view. An @admin_ prefix is
// removed instead of adding the synonym, and other statements pass as written. Each statement goes
// out prefixed with "EXEC ", while the caller's QString gets the text without it.
TEST(PreparacionDeSentencias, SinonimosSoloEnScriptsDeCreacion) {
    CarpetaDePrueba carpeta;
    DB_Dll db;  // an ordinary user
    MotorGrabador& motor = MotorGrabador::Instalar(db.gCnn(), "PROVIDER=SQLOLEDB;Server=SRV;Database =X;UId=X;Pwd=X;");
    const struct {
        QString sentencia, enviada;
    } casos[] = {
        {"DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE X = 1",
         "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM SS_MA_CUENTAS WHERE X = 1"},
        {"DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE X = 1 DELETE FROM T",
         "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE X = 1 DELETE FROM T"},
        {"DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM @admin_MA_CUENTAS WHERE X = 1",
         "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE X = 1"},
        {"UPDATE MA_CUENTAS SET A = 1 WHERE B = 2", "UPDATE MA_CUENTAS SET A = 1 WHERE B = 2"},
    };
    for (const auto& c : casos) {
        QString sentencia = c.sentencia;
        db.EjecutaConsultaSQL(sentencia);
        EXPECT_EQ(motor.enviado.takeLast(), "EXEC " + c.enviada);
        EXPECT_EQ(sentencia, c.enviada);
    }
}

// Each case uses a fresh object whose first call fails with the given number. Only the unusual
// number on an ordinary statement shows the style-16 box; the syntax and unspecified errors, and
// any BEGIN TRANSACTION, stay silent. Exactly one statement is sent in every case.
TEST(EjecutaConsultaRSQL, SoloLosErroresInusualesSeMuestran) {
    CarpetaDePrueba carpeta;
    const struct {
        const char* caso;
        int32_t numero;
        QString sentencia;
        bool caja;
    } casos[] = {
        {"error inusual", static_cast<int32_t>(0x80040E10), "UPDATE T SET A = 1", true},
        {"error de sintaxis", plataforma::errores::ErrorSintaxisSql, "UPDATE T SET A = 1", false},
        {"proveedor", plataforma::errores::ErrorNoEspecificado, "UPDATE T SET A = 1", false},
        {"transaccion", static_cast<int32_t>(0x80040E10), "BEGIN TRANSACTION", false},
    };
    for (const auto& c : casos) {
        DB_Dll db;
        MotorGrabador& motor = MotorGrabador::Instalar(db.gCnn(), "PROVIDER=SQLOLEDB;Server=SRV;Database =X;UId=X;Pwd=X;");
        motor.fallaEnLlamada = 1;
        motor.numeroDelFallo = c.numero;
        DialogosGuionados guion;
        if (c.caja) guion.espera("Aviso al operador!!!", "ORA-00942: table or view does not exist", 16, respuesta::vbOK);
        QString sentencia = c.sentencia;
        db.EjecutaConsultaRSQL(sentencia);
        EXPECT_EQ(motor.enviado.size(), 1) << c.caso;  // never repeated
    }
}

// Given a recordset, EjecutaConsultaSQL leaves the rows of a SELECT open in it.
TEST_F(SesionDePrueba, FilasDevueltasPorLaSentencia) {
    Ejecutar(Insertar);
    ado::Recordset rs;
    int64_t afectadas = -1;
    db.EjecutaConsultaSQL("SELECT codigo FROM TA_QUENDAL", &afectadas, &rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(0).Value(), "   1");
}
