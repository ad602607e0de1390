// Lost connections on request: while a test program links this, every engine a Connection opens
// sits behind one that fails the calls a test names as a dropped server connection does, through
// the engine factory's seam, so no production class carries a switch for it.
#pragma once

#include "ado/Motor.h"

namespace pruebas {

// An engine in front of another that passes every call on; tests derive from it to change what
// one call does (fail it, record it, or report other engine facts).
class MotorDelante : public ado::Motor {
public:
    explicit MotorDelante(std::unique_ptr<ado::Motor> real) : real_(std::move(real)) {}

    const ado::DatosMotor& datos() const override { return real_->datos(); }
    std::unique_ptr<ado::Resultado> ejecutar(const QString& lote, int64_t& afectados) override { return real_->ejecutar(lote, afectados); }
    std::unique_ptr<ado::Resultado> abrirConsulta(const QString& consulta) override { return real_->abrirConsulta(consulta); }
    int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) override { return real_->ejecutarNativo(sql, parametros); }
    std::unique_ptr<ado::Resultado> releerInsertada(const QString& tabla, std::shared_ptr<const ado::Columnas> columnas) override {
        return real_->releerInsertada(tabla, std::move(columnas));
    }
    ado::TablaBase describirTabla(const QString& tabla) override { return real_->describirTabla(tabla); }
    void iniciarTransaccion() override { real_->iniciarTransaccion(); }
    void confirmarTransaccion() override { real_->confirmarTransaccion(); }
    void deshacerTransaccion() override { real_->deshacerTransaccion(); }
    int nivelTransaccion() const override { return real_->nivelTransaccion(); }
    std::unique_ptr<ado::Resultado> esquemaTablas(const QString& tabla) override { return real_->esquemaTablas(tabla); }
    std::unique_ptr<ado::Resultado> esquemaColumnas(const QString& tabla, const QString& columna) override {
        return real_->esquemaColumnas(tabla, columna);
    }
    void fijarTiempoEspera(int segundos) override { real_->fijarTiempoEspera(segundos); }
    void vaciarProximoResultado(ado::Resultado::Vaciado vaciar, size_t filas) override { real_->vaciarProximoResultado(std::move(vaciar), filas); }

protected:
    std::unique_ptr<ado::Motor> real_;
};

// The engine calls a test can make fail.
enum class Operacion { Abrir, Ejecutar, AbrirRecordset, Actualizar, Transaccion, Esquema, Cantidad };

class PlanDeFallos {
public:
    // The next `veces` calls of `operacion`, on any connection, fail with 0x80004005 and one
    // record of native error 11, SQL state 08S01 and ado::TextoErrorRed.
    void ErrorRed(Operacion operacion, int veces = 1) { restantes_[static_cast<int>(operacion)] = veces; }
    // While true every call fails: Open with "server does not exist" (native 17), the rest with
    // the network error above.
    void ServidorCaido(bool caido) { caido_ = caido; }
    // Nothing fails any more (tests call it when they end).
    void Limpiar();

    // Throws the programmed failure of `operacion`, when there is one.
    void comprobar(Operacion operacion, const QString& origen);

private:
    int restantes_[static_cast<int>(Operacion::Cantidad)] = {};
    bool caido_ = false;
};

// The plan shared by every connection of the test program.
PlanDeFallos& Fallos();

// While true, every engine acts as a driver that names no result column's base table or column
// (FreeTDS outside SQL Server's browse mode): results come without them and the engine's facts
// say so, as the driver we cannot run here leaves them.
void SimularSinColumnasBase(bool sin);

}  // namespace pruebas
