// Real faults on the test command's private PostgreSQL server, through the database object:
// a backend killed between two statements, the server stopped and started again while the
// operator is asked. Skipped when VELMORA_PG_DSN names no server.
#include "DB_Dll.h"

#include "CarpetaDePrueba.h"
#include "Constantes.h"
#include "Dialogos.h"
#include "DialogosGuionados.h"
#include "Recordset.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace respuesta = plataforma::respuesta;

namespace {

// Runs the server script's `parar` or `arrancar` on the test command's server.
bool Servidor(const char* accion) {
    return QProcess::execute(qEnvironmentVariable("VELMORA_PG_CONTROL"), {QString::fromLatin1(accion), qEnvironmentVariable("VELMORA_PG_CARPETA")}) == 0;
}

// The lost-connection box: counted, the server started again, then answered Yes.
class CajaQueArrancaElServidor final : public plataforma::ServicioDialogos {
public:
    CajaQueArrancaElServidor() { plataforma::InstalarDialogos(this); }
    ~CajaQueArrancaElServidor() override { plataforma::InstalarDialogos(nullptr); }
    int MsgBox(const QString& texto, int, const QString&) override {
        textos << texto;
        EXPECT_TRUE(Servidor("arrancar"));
        return respuesta::vbYes;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QStringList textos;
};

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
        if (HasFailure()) Servidor("arrancar");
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

TEST_F(SesionServidor, ServidorParadoPreguntaYSiguiendoCuandoVuelve) {
    ASSERT_TRUE(Servidor("parar"));
    {
        CajaQueArrancaElServidor caja;
        db.EjecutaConsultaSQL(Insertar());
        ASSERT_EQ(caja.textos.size(), 1);
        EXPECT_TRUE(caja.textos[0].contains(QLatin1String("Se perdio la conexion con la base de datos postgres")));
    }
    EXPECT_EQ(Filas(), 1);
}

TEST_F(SesionServidor, AbrirRecordsetConElServidorParado) {
    db.gCnn().Execute(Insertar());
    ASSERT_TRUE(Servidor("parar"));
    CajaQueArrancaElServidor caja;
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM %1").arg(tabla), rs);
    EXPECT_EQ(caja.textos.size(), 1);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields(QStringLiteral("descripcion")).Value().toString(), "AUTO");
}

// PostgreSQL refuses a text longer than its varchar(n): 8152 stays in Errors and no row is there.
TEST_F(SesionServidor, TextoLargoRechazadoQuedaComoError) {
    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO %1 VALUES ('   3', '%2')").arg(tabla, QString(60, QLatin1Char('A'))));
    ASSERT_GE(db.gCnn().Errors().Count(), 1);
    EXPECT_EQ(db.gCnn().Errors()[0].NativeError, ado::nativos::Truncamiento);
    EXPECT_EQ(Filas(), 0);
}
