/*
 * Sets up and tears down the start-up fixture. The constructor installs its own two DB_Dll objects
 * as the principal and statistics sessions and resets the shared application state. The destructor
 * uninstalls both and resets again, so no test sees another test's session or state.
 */
#include "tests/shell/BaseDemo.h"

#include "ado/Connection.h"
#include "shell/EstadoAplicacion.h"
#include "shell/Sesiones.h"

using inicio::Estado;
using inicio::EstadoAplicacion;
using inicio::InstalarSesionEstadisticas;

BaseDemo::BaseDemo() {
    DB_Dll::InstalarPrincipal(&sesion);
    InstalarSesionEstadisticas(&estadisticas);
    Estado() = EstadoAplicacion{};
}

BaseDemo::~BaseDemo() {
    DB_Dll::InstalarPrincipal(nullptr);
    InstalarSesionEstadisticas(nullptr);
    Estado() = EstadoAplicacion{};
}

QVariant BaseDemo::Valor(const QString& consulta) { return demo.Valor(consulta); }

// A fresh connection per call keeps test set-up statements off the session under test.
void BaseDemo::Ejecutar(const QString& sql) {
    ado::Connection cn;
    cn.Open(demo.Cadena());
    cn.Execute(sql);
}

void BaseDemo::Conectar() {
    demo.Nombrar(sesion);
    sesion.OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(sesion.gOpenFlag);
}
