// A batch's statements and transaction requests over an engine's primitives (see Lote.h).
#include "ado/Lote.h"

#include "ado/Constantes.h"
#include "ado/NumeracionErrores.h"

namespace ado {

namespace {
constexpr qsizetype TraduccionesGuardadas = 256;
}

std::shared_ptr<const std::vector<tsql::Sentencia>> MotorDeSentencias::traducir(const QString& lote) {
    auto it = traducciones_.constFind(lote);
    if (it != traducciones_.constEnd()) return *it;
    if (traducciones_.size() >= TraduccionesGuardadas) traducciones_.clear();
    auto t = std::make_shared<const Sentencias>(tsql::TraducirLote(lote, datos()));
    traducciones_.insert(lote, t);
    return t;
}

std::unique_ptr<Resultado> MotorDeSentencias::ejecutar(const QString& lote, int64_t& afectados) {
    antesDeLote();
    if (!datos().emulaTsql) return ejecutarSentencia(lote.toUtf8(), true, afectados);
    const std::shared_ptr<const Sentencias> sentencias = traducir(lote);
    std::unique_ptr<Resultado> primero;
    for (const tsql::Sentencia& sentencia : *sentencias) {
        switch (sentencia.clase) {
            case tsql::ClaseSentencia::Iniciar: iniciarTransaccion(); break;
            case tsql::ClaseSentencia::Confirmar: confirmarTransaccion(); break;
            case tsql::ClaseSentencia::Deshacer: deshacerTransaccion(); break;
            case tsql::ClaseSentencia::Comun: {
                std::unique_ptr<Resultado> filas = ejecutarSentencia(sentencia.sql, !primero, afectados);
                if (!primero) primero = std::move(filas);
                break;
            }
        }
    }
    return primero;
}

void MotorDeSentencias::seguirAlMotor() {
    if (nivel_ > 0 && !transaccionAbierta()) nivel_ = 0;
}

void MotorDeSentencias::iniciarTransaccion() {
    seguirAlMotor();
    if (nivel_ == 0) empezar();
    ++nivel_;
}

void MotorDeSentencias::confirmarTransaccion() {
    seguirAlMotor();
    if (nivel_ == 0) sinTransaccion(nativos::CommitSinBegin, "COMMIT");
    if (nivel_ == 1) confirmar();
    --nivel_;
}

void MotorDeSentencias::deshacerTransaccion() {
    seguirAlMotor();
    if (nivel_ == 0) sinTransaccion(nativos::RollbackSinBegin, "ROLLBACK");
    nivel_ = 0;
    deshacer();
}

int MotorDeSentencias::nivelTransaccion() const {
    return nivel_ > 0 && !transaccionAbierta() ? 0 : nivel_;
}

void MotorDeSentencias::sinTransaccion(int32_t nativo, const char* orden) const {
    throw FalloMotor(NumerarFallo({Error{0, QStringLiteral("La solicitud %1 TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.").arg(QLatin1String(orden)),
                                         datos().origenErrores, QStringLiteral("25000"), nativo}}));
}

}  // namespace ado
