// The engine that fails on request, put in front of every engine the factory opens.
#include "tests/support/MotorQueFalla.h"

#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "platform/ErrorEjecucion.h"
#include "ado/FabricaMotores.h"

namespace pruebas {

namespace {

// Read by SinOrigen and by every MotorQueFalla at each call, so switching it with
// SimularSinColumnasBase affects engines that are already open, from their next call on.
bool sinColumnasBase = false;

// A result as the driver without base-column metadata gives it.
std::unique_ptr<ado::Resultado> SinOrigen(std::unique_ptr<ado::Resultado> r) {
    // A null result and the flag being off both pass through untouched.
    if (!r || !sinColumnasBase) return r;
    // The columns go into a new shared list built from the result's, so only the list the result
    // ends up holding has its table and base column names emptied.
    auto columnas = std::make_shared<ado::Columnas>(r->columnas());
    for (ado::Columna& c : *columnas) {
        c.tabla.clear();
        c.columnaOrigen.clear();
    }
    r->fijarColumnas(std::move(columnas));
    return r;
}

class MotorQueFalla final : public MotorDelante {
public:
    using MotorDelante::MotorDelante;

    // While simulating, the real engine's facts are copied into datos_ on every call, so they stay
    // current, and only nombraColumnasBase is turned off; returning the member keeps the returned
    // reference valid after the call.
    const ado::DatosMotor& datos() const override {
        if (!sinColumnasBase) return real_->datos();
        datos_ = real_->datos();
        datos_.nombraColumnasBase = false;
        return datos_;
    }
    // Each override first asks the shared plan whether this operation must fail; when it throws,
    // the real engine is never called, so the server sees nothing of that call.
    std::unique_ptr<ado::Resultado> ejecutar(const QString& lote, int64_t& afectados) override {
        fallar(Operacion::Ejecutar);
        return SinOrigen(real_->ejecutar(lote, afectados));
    }
    std::unique_ptr<ado::Resultado> abrirConsulta(const QString& consulta) override {
        fallar(Operacion::AbrirRecordset);
        return SinOrigen(real_->abrirConsulta(consulta));
    }
    // The plan counts native statements under Actualizar.
    int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) override {
        fallar(Operacion::Actualizar);
        return real_->ejecutarNativo(sql, parametros);
    }
    // Begin, commit and rollback share the Transaccion counter, so
    // ErrorRed(Operacion::Transaccion, 2) fails a begin and the commit that follows it alike.
    void iniciarTransaccion() override {
        fallar(Operacion::Transaccion);
        real_->iniciarTransaccion();
    }
    void confirmarTransaccion() override {
        fallar(Operacion::Transaccion);
        real_->confirmarTransaccion();
    }
    void deshacerTransaccion() override {
        fallar(Operacion::Transaccion);
        real_->deshacerTransaccion();
    }
    // Both schema queries share the Esquema counter, and their results are not stripped by
    // SinOrigen.
    std::unique_ptr<ado::Resultado> esquemaTablas(const QString& tabla) override {
        fallar(Operacion::Esquema);
        return real_->esquemaTablas(tabla);
    }
    std::unique_ptr<ado::Resultado> esquemaColumnas(const QString& tabla, const QString& columna) override {
        fallar(Operacion::Esquema);
        return real_->esquemaColumnas(tabla, columna);
    }

private:
    // The failure carries the real engine's origenErrores as its source, the same source that
    // engine's own errors carry.
    void fallar(Operacion operacion) { Fallos().comprobar(operacion, real_->datos().origenErrores); }

    // Backing storage for datos() while simulating; it is mutable because datos() is const.
    mutable ado::DatosMotor datos_;
};

// Installed before main, so that the connections test fixtures open are covered too.
const bool instalado = [] {
    // The factory hands every destination to this wrapper; the Abrir check runs before
    // real(destino), so a failed open never reaches the server and builds no engine.
    ado::FijarEnvolturaMotores([](const ado::Destino& destino, const ado::AbridorMotor& real) -> std::unique_ptr<ado::Motor> {
        Fallos().comprobar(Operacion::Abrir, destino.origenErrores);
        return std::make_unique<MotorQueFalla>(real(destino));
    });
    return true;
}();

}  // namespace

// Clears every operation's count and the server-down flag; the SimularSinColumnasBase flag is left
// as it is.
void PlanDeFallos::Limpiar() {
    for (int& r : restantes_) r = 0;
    caido_ = false;
}

void PlanDeFallos::comprobar(Operacion operacion, const QString& origen) {
    int& restantes = restantes_[static_cast<int>(operacion)];
    // Nothing programmed for this operation and the server is up: the call goes on.
    if (!caido_ && restantes <= 0) return;
    // With ErrorRed(Operacion::Ejecutar, 2), two calls throw and leave the count at 0, and the
    // third returns above; calls made while the server is down also use up programmed failures.
    if (restantes > 0) --restantes;
    using plataforma::errores::ErrorNoEspecificado;
    // Only Abrir while the server is down gets the connect error with state 08001; every other
    // case, including Abrir with failures left but the server up, gets the network error below.
    if (caido_ && operacion == Operacion::Abrir) {
        throw ado::FalloMotor({ado::Error{ErrorNoEspecificado,
                                          QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]El servidor SQL Server no existe o se ha denegado el acceso."),
                                          origen, QStringLiteral("08001"), ado::nativos::ServidorNoExiste}});
    }
    throw ado::FalloMotor({ado::Error{ErrorNoEspecificado, QString::fromUtf8(ado::TextoErrorRed), origen, QStringLiteral("08S01"), ado::nativos::ErrorGeneralRed}});
}

void SimularSinColumnasBase(bool sin) { sinColumnasBase = sin; }

// The function-local static is built on its first call, so the plan is ready whichever code first
// asks for it, the wrapper installed before main included.
PlanDeFallos& Fallos() {
    static PlanDeFallos plan;
    return plan;
}

}  // namespace pruebas
