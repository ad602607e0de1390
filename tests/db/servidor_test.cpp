// Real faults on the test command's private PostgreSQL server, through the database object:
// a backend killed between two statements, the server stopped and started again while the
// operator is asked (the reconnection attempts counted), the reply to an INSERT lost after the
// server committed it. Skipped when VELMORA_PG_DSN names no server.
#include "db/DB_Dll.h"

#include "tests/support/CarpetaDePrueba.h"
#include "ado/Constantes.h"
#include "platform/Dialogos.h"
#include "tests/support/DialogosGuionados.h"
#include "ado/FabricaMotores.h"
#include "tests/db/ImprimirQt.h"
#include "tests/support/ProxyQueCorta.h"
#include "ado/Recordset.h"
#include "tests/support/ServidorPostgresql.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

namespace respuesta = plataforma::respuesta;

namespace {

using pruebas::ServidorPostgresql;

// Counts the engines opened (each connection attempt, failed or not) while it lives, in front
// of whatever the test program already puts before them.
class ContadorDeAperturas {
public:
    ContadorDeAperturas() {
        anterior_ = ado::FijarEnvolturaMotores([this](const ado::Destino& destino, const ado::AbridorMotor& real) {
            ++aperturas;
            return anterior_ ? anterior_(destino, real) : real(destino);
        });
    }
    ~ContadorDeAperturas() { ado::FijarEnvolturaMotores(anterior_); }
    int aperturas = 0;

private:
    ado::EnvolturaMotor anterior_;
};

// The lost-connection box: its text and the attempts made before it kept, the server started
// again, then answered Yes.
class CajaQueArrancaElServidor final : public plataforma::ServicioDialogos {
public:
    explicit CajaQueArrancaElServidor(const ContadorDeAperturas& contador) : contador_(contador) { plataforma::InstalarDialogos(this); }
    ~CajaQueArrancaElServidor() override { plataforma::InstalarDialogos(nullptr); }
    int MsgBox(const QString& texto, int, const QString& titulo) override {
        textos << titulo + QLatin1Char('|') + texto;
        intentosAntes << contador_.aperturas;
        EXPECT_TRUE(ServidorPostgresql("arrancar"));
        return respuesta::vbYes;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QStringList textos;
    QList<int> intentosAntes;

private:
    const ContadorDeAperturas& contador_;
};

// While it lives, every packet to or from the server's port is dropped on loopback, as a dead
// network does (neither refused nor answered). Needs root and nft; `disponible` says whether the
// rules are in place.
class RedMuda {
public:
    explicit RedMuda(int puerto) : tabla_(QStringLiteral("velmora_red_muda_%1").arg(puerto)) {
        if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("nft")).isEmpty()) return;
        // Rules a killed test left behind are replaced, never doubled.
        const QString reglas = QStringLiteral("add table inet %1\n"
                                              "delete table inet %1\n"
                                              "add table inet %1\n"
                                              "add chain inet %1 salida { type filter hook output priority 0 ; }\n"
                                              "add rule inet %1 salida tcp dport %2 drop\n"
                                              "add rule inet %1 salida tcp sport %2 drop\n")
                                   .arg(tabla_)
                                   .arg(puerto);
        QProcess nft;
        nft.start(QStringLiteral("nft"), {QStringLiteral("-f"), QStringLiteral("-")});
        nft.write(reglas.toUtf8());
        nft.closeWriteChannel();
        disponible = nft.waitForFinished() && nft.exitStatus() == QProcess::NormalExit && nft.exitCode() == 0;
    }
    ~RedMuda() {
        if (disponible) QProcess::execute(QStringLiteral("nft"), {QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), tabla_});
    }
    bool disponible = false;

private:
    QString tabla_;
};

// The lost-connection box's text for the postgres database on the test command's server.
QString TextoConexionPerdida() {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("AVISO AL OPERADOR|") + crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos postgres") + crlf +
           QStringLiteral(" Servidor ") + qEnvironmentVariable("VELMORA_PG_DSN") + crlf + crlf + QStringLiteral("Elija SI para reintentar conectarse") +
           crlf + QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf;
}

class SesionServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELMORA_PG_DSN")) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia)";
        db.gServidor = qEnvironmentVariable("VELMORA_PG_DSN");
        db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("postgres");
        DB_Dll::InstalarPrincipal(&db);
        db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
        ASSERT_EQ(db.gCnn().State(), ado::adStateOpen);
        tabla = QStringLiteral("srv_") + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
        db.gCnn().Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabla));
        db.gCnn().Execute(QStringLiteral("CREATE TABLE %1 (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(50) NULL)").arg(tabla));
    }
    void TearDown() override {
        DB_Dll::InstalarPrincipal(nullptr);
        // A test that failed with the server stopped leaves it running for the next ones.
        if (HasFailure()) ServidorPostgresql("arrancar");
    }

    int Filas() {
        ado::Connection otra;
        otra.Open(db.gConnString);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla), otra);
        return rs.Fields(0).Value().toInt();
    }
    void TerminarBackend() {
        ado::Recordset pid;
        pid.Open(QStringLiteral("SELECT pg_backend_pid()"), db.gCnn());
        ado::Connection otra;
        otra.Open(db.gConnString);
        otra.Execute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.Fields(0).Value().toLongLong()));
    }
    QString Insertar() const { return QStringLiteral("INSERT INTO %1 (codigo, descripcion) VALUES ('   1', 'AUTO')").arg(tabla); }

    CarpetaDePrueba carpeta;
    DB_Dll db;
    QString tabla;
};

}  // namespace

TEST_F(SesionServidor, BackendTerminadoEntreDosSentenciasSeReconectaYRepiteSinAviso) {
    TerminarBackend();
    DialogosGuionados sinCajas;
    db.EjecutaConsultaSQL(Insertar());
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(db.gCnn().State(), ado::adStateOpen);
}

// The statement makes four reconnection attempts before asking; after Yes one more attempt
// finds the server back and the statement runs once.
TEST_F(SesionServidor, ServidorParadoPreguntaYSiguiendoCuandoVuelve) {
    ASSERT_TRUE(ServidorPostgresql("parar"));
    {
        ContadorDeAperturas contador;
        CajaQueArrancaElServidor caja(contador);
        db.EjecutaConsultaSQL(Insertar());
        ASSERT_EQ(caja.textos.size(), 1);
        EXPECT_EQ(caja.textos[0], TextoConexionPerdida());
        EXPECT_EQ(caja.intentosAntes, QList<int>{4});
        EXPECT_EQ(contador.aperturas, 5);
    }
    EXPECT_EQ(Filas(), 1);
}

// Opening a recordset makes two attempts before asking.
TEST_F(SesionServidor, AbrirRecordsetConElServidorParado) {
    db.gCnn().Execute(Insertar());
    ASSERT_TRUE(ServidorPostgresql("parar"));
    ContadorDeAperturas contador;
    CajaQueArrancaElServidor caja(contador);
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM %1").arg(tabla), rs);
    ASSERT_EQ(caja.textos.size(), 1);
    EXPECT_EQ(caja.textos[0], TextoConexionPerdida());
    EXPECT_EQ(caja.intentosAntes, QList<int>{2});
    EXPECT_EQ(contador.aperturas, 3);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(QStringLiteral("descripcion")).Value().toString(), "AUTO");
}

// The reply to a keyless INSERT lost after the server committed it: the statement is repeated
// after the reconnection, so the row is there twice, and nobody is asked. The log tables written
// this way (actions audit, missing articles) keep a row twice rather than lose it.
TEST_F(SesionServidor, RespuestaPerdidaTrasConfirmarRepiteUnInsertSinClave) {
    const QString registro = tabla + QStringLiteral("_sin_clave");
    db.gCnn().Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(registro));
    db.gCnn().Execute(QStringLiteral("CREATE TABLE %1 (Id int IDENTITY(1,1) NOT NULL, texto varchar(50))").arg(registro));
    pruebas::ProxyQueCorta proxy(qEnvironmentVariableIntValue("VELMORA_PG_PUERTO"));
    DB_Dll porProxy;
    porProxy.gServidor = db.gServidor;
    porProxy.gDBName = porProxy.gUsuario = porProxy.gUserPassWord = db.gDBName;
    DB_Dll::InstalarPrincipal(&porProxy);
    porProxy.OpenServerADODB(false, ado::adUseClient,
                             QStringLiteral("DSN=%1;Port=%2;DATABASE=postgres;UID=postgres;PWD=postgres;").arg(db.gServidor).arg(proxy.puerto()), false,
                             false);
    ASSERT_EQ(porProxy.gCnn().State(), ado::adStateOpen);
    proxy.CortarTrasProximoInsert();
    {
        DialogosGuionados sinCajas;
        porProxy.EjecutaConsultaSQL(QStringLiteral("INSERT INTO %1 (texto) VALUES ('ALTA DE AUTO')").arg(registro));
    }
    EXPECT_EQ(proxy.cortes(), 1);
    EXPECT_TRUE(proxy.confirmada());
    EXPECT_EQ(porProxy.gCnn().Errors().Count(), 0);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE texto = 'ALTA DE AUTO'").arg(registro), db.gCnn());
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 2);
}

// A statement the server refuses, for its syntax or because the log-in may not read the table,
// shows its box once on the same server session: nothing is reconnected, so an open
// transaction and the command time-out would survive. EjecutaConsultaRSQL shows its own box for
// the permission, as on SQL Server.
TEST_F(SesionServidor, ErrorDeLaSentenciaMuestraSuCajaSinReconectar) {
    const QString rol = QStringLiteral("velmora_sin_lectura");
    try {
        db.gCnn().Execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(rol));
    } catch (const plataforma::ErrorRuntime&) {
        // made by an earlier run on this server
    }
    DB_Dll lector;
    lector.gServidor = db.gServidor;
    lector.gDBName = db.gDBName;
    lector.gUsuario = lector.gUserPassWord = rol;
    DB_Dll::InstalarPrincipal(&lector);
    lector.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    ASSERT_EQ(lector.gCnn().State(), ado::adStateOpen);
    const auto proceso = [&] {
        ado::Recordset pid;
        pid.Open(QStringLiteral("SELECT pg_backend_pid()"), lector.gCnn());
        return pid.Fields(0).Value().toLongLong();
    };
    const qlonglong antes = proceso();
    const struct {
        QString sentencia;
        int32_t numero;
    } casos[] = {
        {QStringLiteral("SELEC * FROM %1").arg(tabla), plataforma::errores::ErrorSintaxisSql},
        {QStringLiteral("SELECT * FROM %1").arg(tabla), ado::errores::SinPermiso},
    };
    for (const auto& c : casos) {
        DialogosGuionados guion;
        guion.esperaConTexto(QStringLiteral("Ha ocurrido el Siguiente Error (%1) ").arg(c.numero), respuesta::vbAbort);
        ado::Recordset rs;
        lector.AbrirRecordset(c.sentencia, rs);
        EXPECT_EQ(rs.State(), ado::adStateClosed) << c.sentencia.toStdString();
        EXPECT_EQ(guion.vistos().size(), 1) << c.sentencia.toStdString();
        EXPECT_EQ(proceso(), antes) << c.sentencia.toStdString();
    }
    {
        DialogosGuionados guion;
        guion.esperaConTexto(tabla, respuesta::vbOK);
        QString sentencia = QStringLiteral("SELECT * FROM %1").arg(tabla);
        lector.EjecutaConsultaRSQL(sentencia);
    }
    EXPECT_EQ(proceso(), antes);
    DB_Dll::InstalarPrincipal(&db);
}

// PostgreSQL refuses a text longer than its varchar(n): 8152 stays in Errors and no row is there.
TEST_F(SesionServidor, TextoLargoRechazadoQuedaComoError) {
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO %1 VALUES ('   3', '%2')").arg(tabla, QString(60, QLatin1Char('A'))));
    ASSERT_GE(db.gCnn().Errors().Count(), 1);
    EXPECT_EQ(db.gCnn().Errors()[0].NativeError, ado::nativos::Truncamiento);
    EXPECT_EQ(Filas(), 0);
}

// A silent network ends a statement in about the command time-out, as a lost connection (the
// TCP user time-out set from it), instead of waiting for the kernel's retransmissions.
TEST_F(SesionServidor, RedMudaTerminaLaSentenciaComoConexionPerdida) {
    ado::Connection cn;
    cn.setCommandTimeout(4);
    cn.Open(db.gConnString);
    cn.Execute(QStringLiteral("SELECT 1"));
    QElapsedTimer reloj;
    bool fallo = false;
    {
        RedMuda red(qEnvironmentVariableIntValue("VELMORA_PG_PUERTO"));
        if (!red.disponible) GTEST_SKIP() << "sin root o sin nft: no se pueden descartar paquetes";
        reloj.start();
        try {
            cn.Execute(Insertar());
        } catch (const plataforma::ErrorRuntime&) {
            fallo = true;
        }
    }
    ASSERT_TRUE(fallo);
    // Minutes without the time-out; the bound only tells a hang from an end.
    EXPECT_LT(reloj.elapsed(), 30000);
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].NativeError, ado::nativos::ErrorGeneralRed) << cn.Errors()[0].Description.toStdString();
    EXPECT_EQ(Filas(), 0);
}
