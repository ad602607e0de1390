// The engine factory, keyed by the engine class the provider resolved to.
#include "ado/FabricaMotores.h"

#include "ado/motor_odbc.h"
#include "ado/motor_sqlite.h"

namespace ado {

namespace {

EnvolturaMotor& Envoltura() {
    // A function-local static, so the hook exists on first use whatever the order of static
    // initialisation.
    static EnvolturaMotor envoltura;
    return envoltura;
}

std::unique_ptr<Motor> AbrirReal(const Destino& destino) {
    switch (destino.motor) {
        // Any class other than Sqlite, Odbc included, opens the ODBC engine.
        case ClaseMotor::Sqlite: return AbrirMotorSqlite(destino);
        case ClaseMotor::Odbc: break;
    }
    return AbrirMotorOdbc(destino);
}

}  // namespace

std::unique_ptr<Motor> AbrirMotor(const Destino& destino) {
    const EnvolturaMotor& envoltura = Envoltura();
    // A set wrapper receives AbrirReal as the real opener and decides whether to call it.
    if (envoltura) return envoltura(destino, AbridorMotor(AbrirReal));
    return AbrirReal(destino);
}

EnvolturaMotor FijarEnvolturaMotores(EnvolturaMotor envoltura) {
    EnvolturaMotor anterior = std::move(Envoltura());
    Envoltura() = std::move(envoltura);
    return anterior;
}

}  // namespace ado
