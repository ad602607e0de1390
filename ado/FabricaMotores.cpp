// The engine factory, keyed by the engine class the provider resolved to.
#include "FabricaMotores.h"

#include "Constantes.h"
#include "ErrorEjecucion.h"
#include "motor_sqlite.h"

namespace ado {

namespace {

EnvolturaMotor& Envoltura() {
    static EnvolturaMotor envoltura;
    return envoltura;
}

std::unique_ptr<Motor> AbrirServidor(const Destino& destino) {
    throw FalloMotor({Error{plataforma::errores::ErrorNoEspecificado,
                            QStringLiteral("No se puede conectar con el servidor '%1' (proveedor '%2'): en esta versión solo se admiten "
                                           "las bases locales (servidor (localdb)) y los archivos de base de datos.")
                                .arg(destino.servidor, destino.proveedor),
                            destino.origenErrores, QStringLiteral("08001"), nativos::ServidorNoExiste}});
}

std::unique_ptr<Motor> AbrirReal(const Destino& destino) {
    switch (destino.motor) {
        case ClaseMotor::Sqlite: return AbrirMotorSqlite(destino);
        case ClaseMotor::Odbc: break;
    }
    return AbrirServidor(destino);
}

}  // namespace

std::unique_ptr<Motor> AbrirMotor(const Destino& destino) {
    const EnvolturaMotor& envoltura = Envoltura();
    if (envoltura) return envoltura(destino, AbridorMotor(AbrirReal));
    return AbrirReal(destino);
}

EnvolturaMotor FijarEnvolturaMotores(EnvolturaMotor envoltura) {
    EnvolturaMotor anterior = std::move(Envoltura());
    Envoltura() = std::move(envoltura);
    return anterior;
}

}  // namespace ado
