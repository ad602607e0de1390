// The shared database fixture of the database and shell tests, and the scripted connection dialog.
#include "tests/db/SesionDePrueba.h"

#include "tests/support/MotorQueFalla.h"

// Names the test database through base and installs db as the main instance before opening it. It
// then opens the server connection and creates the three tables. AUX_ERR's IDENTITY column goes
// through the same T-SQL translation as any other batch.
SesionDePrueba::SesionDePrueba() {
    base.Nombrar(db);
    DB_Dll::InstalarPrincipal(&db);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    Ejecutar(QStringLiteral("CREATE TABLE TA_USUARIOS (nombre varchar(50) NOT NULL PRIMARY KEY, Administrador varchar(5) NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE TA_QUENDAL (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(50) NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE AUX_ERR (Id int IDENTITY(1,1) NOT NULL, Proceso varchar(50) NULL, FECHA varchar(20) NULL, "
                            "Error int NULL, Descripcion varchar(250) NULL, sql varchar(4000) NULL, PC varchar(50) NULL, "
                            "Usuario varchar(50) NULL)"));
}

// Uninstalls the main instance, then clears the injected failures, such as the fallen server one
// test switches on, so the next test starts without them.
SesionDePrueba::~SesionDePrueba() {
    DB_Dll::InstalarPrincipal(nullptr);
    pruebas::Fallos().Limpiar();
}

QVariant SesionDePrueba::Valor(const QString& consulta) { return base.Valor(consulta); }

// Uninstalls itself first. A scripted answer left unused means the code asked for the dialog fewer
// times than the test expected.
DialogoConexionGuionado::~DialogoConexionGuionado() {
    basedatos::InstalarDialogoConexion(nullptr);
    EXPECT_TRUE(respuestas.empty()) << "the connection dialog was asked for fewer times than scripted";
}

// Records the boxes as shown before answering. An empty script is an unexpected request and acts
// as a cancel. nullopt cancels and leaves valores untouched. Otherwise the answer overwrites
// valores.
bool DialogoConexionGuionado::PedirConexion(basedatos::ParametrosConexion& valores) {
    mostrados.push_back(valores);
    if (respuestas.empty()) {
        ADD_FAILURE() << "unexpected connection dialog";
        return false;
    }
    const auto respuesta = respuestas.front();
    respuestas.pop_front();
    if (!respuesta) return false;
    valores = *respuesta;
    return true;
}
