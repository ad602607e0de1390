// The shell's services on the demo database: configuration, the script runner, the audit row and
// starting another program.
#include "shell/Auditoria.h"
#include "tests/shell/BaseDemo.h"
#include "shell/Configuracion.h"
#include "tests/support/DialogosGuionados.h"
#include "shell/EstadoAplicacion.h"
#include "shell/Inicio.h"
#include "ado/FabricaMotores.h"
#include "shell/Lanzamiento.h"
#include "tests/support/MotorQueFalla.h"
#include "shell/ScriptActualizacion.h"
#include "shell/Sesiones.h"

#include <QFile>
#include <QThread>

using inicio::AbrirConexionEstadisticas;
using inicio::CargarConfiguracion;
using inicio::CarpetaPrograma;
using inicio::EjecutarPrograma;
using inicio::EjecutarScript;
using inicio::Estado;
using inicio::EstadoAplicacion;
using inicio::GrabarConfiguracion;
using inicio::LeerConfiguracion;
using inicio::LeerConfiguracionEstadisticas;
using inicio::RegistrarAccion;
using inicio::ResultadoScript;

// Each test starts connected to the demo database. The scripted dialogs install themselves for the
// test's lifetime, so any box the code shows must have been queued with cajas, and a queued box
// that never appears fails the test when the fixture is destroyed.
class Servicios : public BaseDemo {
protected:
    Servicios() { Conectar(); }
    DialogosGuionados cajas;
};

TEST_F(Servicios, LaConfiguracionDeLaEmpresa) {
    Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('USACCOSTO', 'si')");
    Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaConsultaLike', 'no')");
    Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CLetra', '255')");
    Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('V_ModificaCPrecio', ' ')");
    Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('MaxDto', ' 12.5 ')");
    Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = '  ' WHERE CLAVE = 'TOP_DEFAULT'");
    // A missing key reads as a single blank, not as an empty text. Keys are trimmed before
    // matching, as " periodo " shows.
    EXPECT_EQ(LeerConfiguracion(" noexiste "), " ");
    EXPECT_EQ(LeerConfiguracion("theme"), "1");
    QString aux = "x";
    EXPECT_EQ(LeerConfiguracion(" periodo ", aux), "2026");
    // The second output is cleared even when the caller passed text in.
    EXPECT_EQ(aux, "");

    Estado().gNombreUsuario = "OPERADOR";
    CargarConfiguracion(CarpetaPrograma());
    const EstadoAplicacion& e = Estado();
    // "si" reads as true, while "no", blank and missing keys all read as false.
    EXPECT_TRUE(e.gUsaCentroCosto);
    EXPECT_FALSE(e.gUsaConsultaLike);
    EXPECT_FALSE(e.gConfidencialidad);             // "NO"
    EXPECT_FALSE(e.gModuloOrdenDeTrabajo);         // "NO"
    EXPECT_FALSE(e.gModificaPrecioVenta);          // blank
    EXPECT_TRUE(e.gModificaPrecioCompra == false);  // missing
    EXPECT_EQ(e.gColorFondo, 0xFFFF00u);           // missing
    EXPECT_EQ(e.gColorLetra, 255u);                // pure red
    // The stored text " 12.5 " is expected as the integer 125000, that is 12.5 scaled by 10000.
    EXPECT_EQ(e.gMaxDto, 125000);
    EXPECT_EQ(e.gPeriodo, 2026);
    // A TOP_DEFAULT of blanks falls back to "1000".
    EXPECT_EQ(e.gTopDefault, "1000");
    EXPECT_EQ(e.gUNegocio, "   1");                // the user has no business unit
    EXPECT_EQ(e.gCantidadDecimales, "2");
    EXPECT_EQ(e.gCondIvaEmpresa, 1);
    EXPECT_TRUE(e.gArchivoTareas.endsWith("/CXDOCTareas.cvx"));
    EXPECT_EQ(e.gTablaConfiguracion, "ta_configuracion");
}

// The key " timeout " is stored as "TIMEOUT" and found again as "TimeOut" or "timeout", so keys
// are kept upper-case and compared without regard to case. The value " 45 " is stored trimmed as
// "45".
TEST_F(Servicios, GrabarConfiguracionEnEstadisticas) {
    estadisticas.gServidor = "(localdb)";
    estadisticas.gDBName = estadisticas.gUsuario = estadisticas.gUserPassWord = "CX_ESTADISTICAS";
    estadisticas.OpenServerADODB(false, 3, QString(), true, false);
    ASSERT_TRUE(estadisticas.gOpenFlag);
    GrabarConfiguracion(" timeout ", " 45 ", "aux", false, "BaseDeDatos");
    QString aux;
    EXPECT_EQ(LeerConfiguracionEstadisticas("TIMEOUT", aux), "45");
    EXPECT_EQ(aux, "aux");
    // Passing true for the fourth argument sets PoliticaNegocio, which is checked at the end.
    GrabarConfiguracion("TimeOut", 60, "", true, "BaseDeDatos");
    EXPECT_EQ(LeerConfiguracionEstadisticas("TimeOut", aux), "60");
    EXPECT_EQ(aux, "aux");  // an empty ValorAux leaves the column as it was
    ado::Recordset rs;
    estadisticas.AbrirRecordset("SELECT CLAVE, PoliticaNegocio FROM TA_CONFIGURACION WHERE CLAVE = 'timeout'", rs);
    EXPECT_EQ(rs.Fields(0).Value().toString(), "TIMEOUT");
    EXPECT_TRUE(rs.Fields(1).Value().toBool());
}

// Writes are counted with SQLite's total_changes(), which grows by one for each row the connection
// changes. An unchanged count proves that nothing was written.
TEST_F(Servicios, GrabarLoQueYaEstaGuardadoNoEscribe) {
    estadisticas.gServidor = "(localdb)";
    estadisticas.gDBName = estadisticas.gUsuario = estadisticas.gUserPassWord = "CX_ESTADISTICAS";
    estadisticas.OpenServerADODB(false, 3, QString(), true, false);
    ASSERT_TRUE(estadisticas.gOpenFlag);
    auto escrituras = [&] {
        ado::Recordset rs;
        estadisticas.AbrirRecordset("SELECT total_changes()", rs);
        return rs.Fields(0).Value().toLongLong();
    };
    // The first call makes sure the row already holds 0, so the three calls below compare against
    // a stored value.
    GrabarConfiguracion("TimeOut", 0, "", false, "BaseDeDatos");
    const qlonglong antes = escrituras();
    // What the start-up writes on every run when it reads a time-out of 0, and the same values
    // as the column holds them.
    GrabarConfiguracion("TimeOut", 0, "", false, "BaseDeDatos");
    // Both " 0 " after trimming and the double 0.0 match the stored "0", so neither is written.
    GrabarConfiguracion(" timeout ", " 0 ", "", false, "BaseDeDatos");
    GrabarConfiguracion("TimeOut", 0.0, "", false, "BaseDeDatos");
    EXPECT_EQ(escrituras(), antes);
    // Anything that differs as the column would hold it is written; so is a value kept as it is
    // given (not trimmed) that is neither a text nor an integer.
    struct Caso { QVariant valor; const char* aux; bool politica; const char* grupo; bool recortar; const char* queda; };
    // Each case changes one thing against the row as the previous case left it. The cases in
    // order: the value; the untrimmed text "0 "; aux set and then blanked; the policy flag; the
    // group name changed only in case (so the group is compared case-sensitively); and a double
    // kept untrimmed.
    const Caso casos[] = {
        {QVariant(1), "", false, "BaseDeDatos", true, "1"},
        {QVariant("0 "), "", false, "BaseDeDatos", false, "0 "},
        {QVariant(0), "x", false, "BaseDeDatos", true, "0"},
        {QVariant(0), "  ", false, "BaseDeDatos", true, "0"},  // blanks only: the column becomes empty
        {QVariant(0), "", true, "BaseDeDatos", true, "0"},
        {QVariant(0), "", true, "basededatos", true, "0"},
        {QVariant(0.0), "", true, "basededatos", false, "0"},
    };
    for (const Caso& c : casos) {
        const qlonglong previas = escrituras();
        GrabarConfiguracion("TimeOut", c.valor, c.aux, c.politica, c.grupo, c.recortar);
        // Exactly one write per case, neither skipped nor repeated.
        EXPECT_EQ(escrituras(), previas + 1) << c.valor.toString().toStdString() << " " << c.aux << " " << c.grupo;
        QString aux;
        // Both sides are trimmed because case two stores "0 " with its trailing blank.
        EXPECT_EQ(LeerConfiguracionEstadisticas("TimeOut", aux).trimmed(), QString(c.queda).trimmed());
    }
}

// Each stored text is expected to give the timeout shown. "70000" and "-40000" do not fit in 16
// bits and "abc" is unreadable, so all three fall back to 90. "0" also gives 90.
TEST_F(Servicios, ElTiempoDeEsperaDeLaBaseDeEstadisticas) {
    // Read as a 16-bit number: a value it cannot hold is skipped like any unreadable one.
    struct Caso { const char* guardado; int16_t esperado; };
    for (const Caso& c : {Caso{"45", 45}, Caso{"70000", 90}, Caso{"-40000", 90}, Caso{"abc", 90}, Caso{"0", 90}}) {
        estadisticas.gServidor = "(localdb)";
        estadisticas.gDBName = estadisticas.gUsuario = estadisticas.gUserPassWord = "CX_ESTADISTICAS";
        estadisticas.OpenServerADODB(false, 3, QString(), true, false);
        ASSERT_TRUE(estadisticas.gOpenFlag);
        GrabarConfiguracion("TimeOut", QString::fromLatin1(c.guardado), "", false, "BaseDeDatos");
        AbrirConexionEstadisticas();
        EXPECT_EQ(Estado().gTimeOut, c.esperado) << c.guardado;
        QString aux;
        // Only a value read as 0 is written back as 0.
        const QString quedo = LeerConfiguracionEstadisticas("TimeOut", aux);
        // "abc" is expected to be stored as "0" afterwards. Every other value, including the
        // out-of-range ones, is expected to stay as it was written.
        EXPECT_EQ(quedo, QString(c.guardado) == "abc" ? "0" : QString::fromLatin1(c.guardado)) << c.guardado;
    }
}

// A script made only of empty or blank lines produces no text and no failure.
TEST_F(Servicios, ElScriptDeActualizacion) {
    ResultadoScript vacio;
    EjecutarScript({"", "  "}, vacio, false, false, true);
    EXPECT_FALSE(vacio.Fallo);
    EXPECT_TRUE(vacio.Script.isEmpty());

    ResultadoScript bien;
    EjecutarScript({"INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  90', 'UNO')", "",
                    "UPDATE TA_QUENDAL SET descripcion = 'DOS' WHERE codigo = '  90'"},
                   bien, false, false, true);
    EXPECT_FALSE(bien.Fallo);
    // The text starts with "BEGIN TRANSACTION " and ends each statement with "\r". The empty
    // middle statement is left out.
    EXPECT_EQ(bien.Script, "BEGIN TRANSACTION \r\r\rINSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  90', 'UNO')\r"
                           "UPDATE TA_QUENDAL SET descripcion = 'DOS' WHERE codigo = '  90'\r");
    EXPECT_EQ(Valor("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '  90'").toString(), "DOS");

    // A duplicate key: rolled back, logged, and the message lists the first error only.
    cajas.esperaConTexto("2627 : ", 1);
    ResultadoScript mal;
    EjecutarScript({"INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  91', 'TRES')",
                    "INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  90', 'OTRA')"},
                   mal, false, false, true);
    EXPECT_TRUE(mal.Fallo);
    EXPECT_EQ(mal.ErrorNativo, 2627);
    EXPECT_TRUE(mal.ErrorTexto.startsWith("2627 : "));
    // One "\r\n" in the text means a single error line.
    EXPECT_EQ(mal.ErrorTexto.count("\r\n"), 1);
    EXPECT_TRUE(Valor("SELECT codigo FROM TA_QUENDAL WHERE codigo = '  91'").isNull());  // rolled back
    // Exactly one AUX_ERR row is logged for this failure.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 2627").toInt(), 1);

    // Silenced: nothing shown, the description returned, the AUX_ERR row without one.
    ResultadoScript callado;
    // The third argument true silences the script. No box is queued, so any box shown here would
    // fail the test.
    EjecutarScript({"INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  90', 'OTRA')"}, callado, true, false, true);
    EXPECT_TRUE(callado.Fallo);
    EXPECT_FALSE(callado.ErrorTexto.startsWith("2627"));
    EXPECT_FALSE(callado.ErrorTexto.isEmpty());
    // The row logged by the earlier failure is expected to carry a description, so only this run's
    // row matches the blank-description filter.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 2627 AND (Descripcion IS NULL OR Descripcion = '')").toInt(), 1);
}

// The connection lost while the script's commit is on its way: the server undid the batch, so
// the script failed (logged, shown, reported), never a success.
TEST_F(Servicios, ElScriptCuyaConfirmacionPierdeLaConexionFalla) {
    // Every batch is passed to the real engine except COMMIT TRANSACTION. That batch throws a
    // network failure with state 08S01 and never reaches the engine, so the transaction is not
    // committed.
    class ConfirmacionSinRespuesta final : public pruebas::MotorDelante {
    public:
        using MotorDelante::MotorDelante;
        std::unique_ptr<ado::Resultado> ejecutar(const QString& lote, int64_t& afectados) override {
            if (lote.trimmed().compare(QLatin1String("COMMIT TRANSACTION"), Qt::CaseInsensitive) == 0)
                throw ado::FalloMotor({ado::Error{plataforma::errores::ErrorNoEspecificado, QString::fromUtf8(ado::TextoErrorRed), datos().origenErrores,
                                                  QStringLiteral("08S01"), ado::nativos::ErrorGeneralRed}});
            return real_->ejecutar(lote, afectados);
        }
    };
    // Every engine opened from here on is wrapped. If a wrapper was already installed, the new one
    // sits on top of it; that earlier wrapper is returned and put back after the script runs.
    const ado::EnvolturaMotor anterior = ado::FijarEnvolturaMotores([&](const ado::Destino& destino, const ado::AbridorMotor& real) {
        return std::make_unique<ConfirmacionSinRespuesta>(anterior ? anterior(destino, real) : real(destino));
    });
    // The session reconnects so that its connection is opened through the new wrapper.
    sesion.gCnn().Close();
    Conectar();
    cajas.esperaConTexto("11 : ", 1);
    ResultadoScript r;
    EjecutarScript({"INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  92', 'PERDIDA')"}, r, false, false, true);
    // The earlier wrapper is restored right after the call, before any check, so later connections
    // are not affected.
    ado::FijarEnvolturaMotores(anterior);
    EXPECT_TRUE(r.Fallo);
    EXPECT_EQ(r.ErrorNativo, ado::nativos::ErrorGeneralRed);
    EXPECT_TRUE(r.ErrorTexto.startsWith("11 : ")) << r.ErrorTexto.toStdString();
    EXPECT_TRUE(cajas.completo());
    // The row is absent because the batch was undone rather than committed.
    EXPECT_TRUE(Valor("SELECT codigo FROM TA_QUENDAL WHERE codigo = '  92'").isNull());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 11").toInt(), 1);
}

// Each over-long argument is expected to be cut to its column: 300 characters to 255 in
// SYSTEMUSER, and 20 to 15 in Cuenta. TC is expected padded to "   1". Proceso is expected as
// "pruebas_inicio P1", with the additional parameter after a space. The complement output comes
// back as "0".
TEST_F(Servicios, LaFilaDeAuditoria) {
    Estado().gNombreUsuario = "OPERADOR";
    Estado().gParametroAdicional = "P1";
    QString complemento;
    RegistrarAccion("1", "A-0001", complemento, true, true, false, QString(300, 'o'), QString(20, 'c'), true);
    EXPECT_EQ(complemento, "0");
    EXPECT_EQ(Valor("SELECT TC FROM V_MV_CPTEACCIONES").toString(), "   1");
    EXPECT_EQ(Valor("SELECT Tipo_accion FROM V_MV_CPTEACCIONES").toString(), "ER");
    EXPECT_EQ(Valor("SELECT LEN(SYSTEMUSER) FROM V_MV_CPTEACCIONES").toInt(), 255);
    EXPECT_EQ(Valor("SELECT Cuenta FROM V_MV_CPTEACCIONES").toString(), QString(15, 'c'));
    EXPECT_EQ(Valor("SELECT Proceso FROM V_MV_CPTEACCIONES").toString(), "pruebas_inicio P1");
    EXPECT_EQ(Valor("SELECT IdComplemento FROM V_MV_CPTEACCIONES").toInt(), 0);
}

// The text after "SHELL:" names a program in the test folder. The first word of the parameter is
// consumed, leaving "segunda" in it. The program receives the session text as its first argument
// and a positive process id comes back.
TEST_F(Servicios, EjecutarOtroProgramaConElTextoDeLaSesion) {
    Estado().gNombreUsuario = "ANA";
    Estado().gClaveUsuario = "clave";
    Estado().gCaja = "2";
    // A tiny program that writes its first argument to a file.
    const QString programa = carpeta.archivo("eco");
    const QString salida = carpeta.archivo("salida.txt");
    carpeta.escribir("eco", ("#!/bin/sh\nprintf '%s' \"$1\" > '" + salida + "'\n").toUtf8());
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString parametro = "primera segunda";
    qint64 pid = 0;
    EjecutarPrograma("SHELL:eco", parametro, pid);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(parametro, "segunda");
    // The program runs on its own, so the test polls for up to 2 s (100 waits of 20 ms). It then
    // waits 50 ms more, because the shell redirection creates the file before printf has written
    // to it.
    for (int i = 0; i < 100 && !QFile::exists(salida); ++i) QThread::msleep(20);
    QThread::msleep(50);
    EXPECT_EQ(carpeta.leer("salida.txt"),
              " ; @server=(localdb); @dbname=DEMO; @usuario=ANA; @Password=clave; @ParametroAdicional=segunda; zento@ ; @UsuarioLogeado = ANA; @Caja=2;");

    // A missing program shows an error box, answered 5, followed by the "not implemented" notice
    // with style 16, and the process id is reset to 0.
    cajas.esperaConTexto("Ha ocurrido el Siguiente Error", 5)
        .espera("Atención", "Opcion no Implementada!\rComuniquese con su proveedor de sistemas", 16, 1);
    QString otro = "x";
    EjecutarPrograma("SHELL:no_existe", otro, pid);
    EXPECT_EQ(pid, 0);
}
