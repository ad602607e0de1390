// The engine suite's fixture: a fresh database per test on SQLite or on the PostgreSQL server.
#include "tests/motores/BaseDeMotor.h"

#include "tools/CrearBase.h"
#include "tests/support/MotorQueFalla.h"
#include "ado/Nucleo.h"
#include "ado/proveedor.h"

#include <QRegularExpression>

// The name comes from the same context table as the parameter, so the suffix in the test names and
// the printed parameter always agree.
std::string NombreMotor(const ::testing::TestParamInfo<MotorDePrueba>& info) { return Contexto(info.param).nombre; }

void PrintTo(MotorDePrueba motor, std::ostream* salida) { *salida << Contexto(motor).nombre; }

const ado::DatosMotor& BaseDeMotor::Datos() const { return cn.nucleo()->motor->datos(); }

void BaseDeMotor::SetUp() {
    // Installs the failing engine in front of every engine opened from now on, failing nothing yet.
    pruebas::Fallos().Limpiar();
    // The driver without base columns is simulated only when the parameter asks for it; TearDown
    // turns it off again, so no later test inherits it.
    pruebas::SimularSinColumnasBase(Motor().sinColumnasBase);
    cn.setCursorLocation(ado::adUseClient);
    if (!Motor().servidor) {
        base_.emplace(QStringLiteral("(localdb)"), QStringLiteral("PRUEBA"));
    } else {
        // GTEST_SKIP returns from SetUp, leaving base_ empty and cn closed; derived fixtures check
        // IsSkipped before going on.
        if (pruebas::OrigenServidor().isEmpty()) GTEST_SKIP() << pruebas::SinServidor;
        base_.emplace(pruebas::OrigenServidor(), pruebas::NombreDeLaPrueba(QStringLiteral("motor")));
    }
    // Cadena dereferences base_, so the connection can only open after one of the emplaces above.
    cn.Open(Cadena());
}

void BaseDeMotor::TearDown() {
    // AbrirSesion installs the address of this fixture's db, so it is uninstalled before the
    // session closes and the fixture goes away.
    DB_Dll::InstalarPrincipal(nullptr);
    pruebas::Fallos().Limpiar();
    pruebas::SimularSinColumnasBase(false);
    // Each close is guarded by State, since closing a closed connection raises ObjetoCerrado.
    if (cn.State() == ado::adStateOpen) cn.Close();
    if (db.gCnn().State() == ado::adStateOpen) db.gCnn().Close();
    // The database is released last, after both connections on it are closed.
    base_.reset();
}

void BaseDeMotor::CrearTablasDelEsquema(const QStringList& tablas) {
    const QString script = velmoradb::LeerScript(QString::fromLatin1(Motor().scripts), QStringLiteral("esquema.sql"));
    for (const QString& tabla : tablas) {
        // The lazy match runs from "CREATE TABLE name (" to the first line that starts with ")"
        // and is followed by a line with GO. chopped(2) then drops that "GO" and leaves only the
        // statement.
        const QRegularExpression lote(QStringLiteral("CREATE TABLE %1 \\(.*?\\n\\)\\s*\\nGO").arg(tabla), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch hallado = lote.match(script);
        // A failed ASSERT returns from this function, so the tables listed after a missing one are
        // not created.
        ASSERT_TRUE(hallado.hasMatch()) << tabla.toStdString();
        cn.Execute(hallado.captured(0).chopped(2));
    }
    // As velmora-db crear ends: text is stored without trailing blanks in every table.
    if (Motor().servidor) cn.Execute(QStringLiteral("SELECT quitar_blancos_finales_en_tablas()"));
}

void BaseDeMotor::AbrirSesion() {
    base_->Nombrar(db);
    DB_Dll::InstalarPrincipal(&db);
    // The session opens only after Nombrar has pointed db at this test's database.
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    ASSERT_TRUE(db.gOpenFlag);
}

QVariant BaseDeMotor::Valor(const QString& consulta) {
    ado::Connection otra;
    // The read uses a connection of its own, so it sees only what is committed, whatever
    // transaction cn has open.
    otra.Open(Cadena());
    return Valor(consulta, otra);
}

QVariant BaseDeMotor::Valor(const QString& consulta, ado::Connection& conexion) {
    ado::Recordset rs;
    rs.Open(consulta, conexion);
    // With no row the result is an invalid QVariant, which tells it apart from a Null read in the
    // first column.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

void BaseConQuendal::SetUp() {
    BaseDeMotor::SetUp();
    // The table is created only when the base SetUp neither skipped nor failed.
    if (IsSkipped() || HasFatalFailure()) return;
    CrearTablasDelEsquema({QStringLiteral("TA_QUENDAL")});
}
