// The engine suite's fixture: a fresh database per test on SQLite or on the PostgreSQL server.
#include "tests/motores/BaseDeMotor.h"

#include "tools/CrearBase.h"
#include "tests/support/MotorQueFalla.h"
#include "ado/Nucleo.h"
#include "ado/proveedor.h"

#include <QRegularExpression>

namespace {

QString OrigenServidor() { return qEnvironmentVariable("VELMORA_PG_DSN"); }

// The server's maintenance database through the data source's own log-in (an administrator's).
QString CadenaMantenimiento() { return QStringLiteral("DSN=%1;DATABASE=postgres;").arg(OrigenServidor()); }

// A database name from the test's full name, so that a test stopped midway leaves a database
// only its own next run drops; PostgreSQL keeps 63 bytes of a name.
QString NombreBaseDeLaPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString nombre = QStringLiteral("motor_%1_%2").arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name())).toLower();
    nombre.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return nombre.left(63);
}

}  // namespace

std::string NombreMotor(const ::testing::TestParamInfo<MotorDePrueba>& info) { return Contexto(info.param).nombre; }

void PrintTo(MotorDePrueba motor, std::ostream* salida) { *salida << Contexto(motor).nombre; }

const ado::DatosMotor& BaseDeMotor::Datos() const { return cn.nucleo()->motor->datos(); }

void BaseDeMotor::SetUp() {
    // Installs the failing engine in front of every engine opened from now on, failing nothing yet.
    pruebas::Fallos().Limpiar();
    pruebas::SimularSinColumnasBase(Motor().sinColumnasBase);
    cn.setCursorLocation(ado::adUseClient);
    if (!Motor().servidor) {
        ado::CrearBaseDatos(ado::RutaBaseLocal(QStringLiteral("PRUEBA")));
        cadena_ = CadenaDeBase(QStringLiteral("PRUEBA"));
        cn.Open(cadena_);
        return;
    }
    if (OrigenServidor().isEmpty()) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia y define VELMORA_PG_DSN)";
    baseServidor_ = NombreBaseDeLaPrueba();
    ado::Connection mantenimiento;
    mantenimiento.Open(CadenaMantenimiento());
    mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseServidor_));
    mantenimiento.Execute(QStringLiteral("CREATE DATABASE %1").arg(baseServidor_));
    cadena_ = CadenaDeBase(baseServidor_);
    cn.Open(cadena_);
    // SQL Server's text rules, which every database velmora-db crear makes on the server has.
    cn.Execute(velmoradb::LeerScript(QStringLiteral("postgresql"), QStringLiteral("texto.sql")));
}

QString BaseDeMotor::CadenaDeBase(const QString& base) const {
    if (!Motor().servidor) return QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =%1;UId=%1;Pwd=%1;").arg(base);
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=postgres;Pwd=postgres;").arg(OrigenServidor(), base);
}

void BaseDeMotor::TearDown() {
    DB_Dll::InstalarPrincipal(nullptr);
    pruebas::Fallos().Limpiar();
    pruebas::SimularSinColumnasBase(false);
    if (baseServidor_.isEmpty()) return;
    if (cn.State() == ado::adStateOpen) cn.Close();
    if (db.gCnn().State() == ado::adStateOpen) db.gCnn().Close();
    ado::Connection mantenimiento;
    mantenimiento.Open(CadenaMantenimiento());
    mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseServidor_));
}

void BaseDeMotor::CrearTablasDelEsquema(const QStringList& tablas) {
    const QString script = velmoradb::LeerScript(QString::fromLatin1(Motor().scripts), QStringLiteral("esquema.sql"));
    for (const QString& tabla : tablas) {
        const QRegularExpression lote(QStringLiteral("CREATE TABLE %1 \\(.*?\\n\\)\\s*\\nGO").arg(tabla), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch hallado = lote.match(script);
        ASSERT_TRUE(hallado.hasMatch()) << tabla.toStdString();
        cn.Execute(hallado.captured(0).chopped(2));
    }
    // As velmora-db crear ends: text is stored without trailing blanks in every table.
    if (Motor().servidor) cn.Execute(QStringLiteral("SELECT quitar_blancos_finales_en_tablas()"));
}

void BaseDeMotor::AbrirSesion() {
    if (Motor().servidor) {
        db.gServidor = OrigenServidor();
        db.gDBName = baseServidor_;
        db.gUsuario = db.gUserPassWord = QStringLiteral("postgres");
    } else {
        db.gServidor = QStringLiteral("(localdb)");
        db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("PRUEBA");
    }
    DB_Dll::InstalarPrincipal(&db);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    ASSERT_TRUE(db.gOpenFlag);
}

QVariant BaseDeMotor::Valor(const QString& consulta) {
    ado::Connection otra;
    otra.Open(cadena_);
    return Valor(consulta, otra);
}

QVariant BaseDeMotor::Valor(const QString& consulta, ado::Connection& conexion) {
    ado::Recordset rs;
    rs.Open(consulta, conexion);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

void BaseConQuendal::SetUp() {
    BaseDeMotor::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CrearTablasDelEsquema({QStringLiteral("TA_QUENDAL")});
}
