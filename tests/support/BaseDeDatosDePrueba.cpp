// The suites' test databases on either engine.
#include "tests/support/BaseDeDatosDePrueba.h"

#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "ado/proveedor.h"
#include "db/DB_Dll.h"
#include "tools/CrearBase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace pruebas {

namespace {

// The log-in of the suite's connection strings on the server.
const QString kAdministrador = QStringLiteral("postgres");

// Opens the server's fixed maintenance database named "postgres", through the data source taken
// from the environment. PostgreSQL cannot drop or create a database over a connection to that same
// database.
void AbrirMantenimiento(ado::Connection& cn) { cn.Open(QStringLiteral("DSN=%1;DATABASE=postgres;").arg(OrigenServidor())); }

}  // namespace

QString OrigenServidor() { return qEnvironmentVariable("VELMORA_PG_DSN"); }

// IF EXISTS makes dropping a database that is not there a no-op, and FORCE ends sessions still
// connected to it.
void BorrarBaseServidor(const QString& base) {
    ado::Connection mantenimiento;
    AbrirMantenimiento(mantenimiento);
    // Quoted: the names the suites use are plain, but a name the server keeps as written needs it.
    mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(base));
}

// For example, prefix "t" in suite Servicios and test LaFilaDeAuditoria gives
// "t_servicios_lafiladeauditoria". After lowering, any character outside a-z, 0-9 and _ becomes
// "_", so the name is plain ASCII and cutting it to 63 characters also cuts it to 63 bytes.
QString NombreDeLaPrueba(const QString& prefijo) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString nombre = QStringLiteral("%1_%2_%3").arg(prefijo, QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name())).toLower();
    nombre.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return nombre.left(63);
}

// Any server other than the local one means the database lives on the server. A demo database is
// made by CrearBase, and a failure there is only recorded as a failed expectation. An empty local
// database is just a new file. An empty server database is dropped, created again and filled from
// texto.sql over a connection to the new database.
BaseDeDatosDePrueba::BaseDeDatosDePrueba(const QString& servidor, const QString& nombre, Contenido contenido)
    : servidor_(servidor), nombre_(nombre), enServidor_(!velmoradb::EsServidorLocal(servidor)) {
    if (contenido == Contenido::Demo) {
        // A database left by an interrupted run is dropped first so that creation does not fail on
        // it.
        if (enServidor_) BorrarBaseServidor(nombre_);
        velmoradb::OpcionesCrear opciones;
        opciones.servidor = servidor_;
        opciones.base = nombre_;
        opciones.demo = true;
        EXPECT_EQ(velmoradb::CrearBase(opciones), 0) << nombre_.toStdString();
        return;
    }
    if (!enServidor_) {
        ado::CrearBaseDatos(ado::RutaBaseLocal(nombre_));
        return;
    }
    BorrarBaseServidor(nombre_);
    ado::Connection mantenimiento;
    AbrirMantenimiento(mantenimiento);
    mantenimiento.Execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(nombre_));
    ado::Connection cn;
    cn.Open(Cadena());
    cn.Execute(velmoradb::LeerScript(QStringLiteral("postgresql"), QStringLiteral("texto.sql")));
}

// Only server databases are dropped here. A local one is a file in the test's application folder.
BaseDeDatosDePrueba::~BaseDeDatosDePrueba() {
    if (enServidor_) BorrarBaseServidor(nombre_);
}

QString BaseDeDatosDePrueba::CadenaDeBase(const QString& base) const {
    // On the local engine the database name is also the user and the password. On the server the
    // administrator log-in is used for every database.
    if (!enServidor_) return QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =%1;UId=%1;Pwd=%1;").arg(base);
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%3;").arg(servidor_, base, kAdministrador);
}

void BaseDeDatosDePrueba::Nombrar(DB_Dll& sesion) const {
    sesion.gServidor = servidor_;
    sesion.gDBName = nombre_;
    // Uses the same log-in choice as CadenaDeBase, so the session opens with the suite's own
    // credentials.
    sesion.gUsuario = sesion.gUserPassWord = enServidor_ ? kAdministrador : nombre_;
}

QVariant BaseDeDatosDePrueba::Valor(const QString& consulta) const {
    ado::Connection cn;
    cn.Open(Cadena());
    ado::Recordset rs;
    rs.Open(consulta, cn);
    // An empty result gives an invalid QVariant, which tests check with isNull().
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

}  // namespace pruebas
