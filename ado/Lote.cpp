// A batch's statements and transaction requests over an engine's primitives (see Lote.h).
#include "ado/Lote.h"

#include "ado/Constantes.h"
#include "ado/NumeracionErrores.h"
#include "ado/TokensSql.h"

namespace ado {

namespace {
// Each cache is emptied whole once it reaches 256 entries.
constexpr qsizetype TraduccionesGuardadas = 256;
}

// The batch's translation; `literales` are the values of its parameters when it has some.
std::shared_ptr<const std::vector<tsql::Sentencia>> MotorDeSentencias::traducir(const QString& lote, std::vector<QString>& literales) {
    // The template cache is tried only when LiteralesAparte succeeds and finds at least one
    // literal; the template text goes into plantilla_.
    if (LiteralesAparte(lote, plantilla_, literales) && !literales.empty()) {
        auto p = plantillas_.constFind(plantilla_);
        if (p == plantillas_.constEnd()) {
            std::optional<Sentencias> conParametros = tsql::TraducirConParametros(lote, datos(), literales);
            if (plantillas_.size() >= TraduccionesGuardadas) plantillas_.clear();
            // A failed parameterised translation is cached as nullptr, so that template is not
            // tried again and its batches fall through to the per-text cache.
            p = plantillas_.insert(plantilla_, conParametros ? std::make_shared<const Sentencias>(std::move(*conParametros)) : nullptr);
        }
        if (*p) return *p;
    }
    // Emptied so that the statements returned from the text cache are not paired with stale
    // literals.
    literales.clear();
    auto it = traducciones_.constFind(lote);
    if (it != traducciones_.constEnd()) return *it;
    if (traducciones_.size() >= TraduccionesGuardadas) traducciones_.clear();
    auto t = std::make_shared<const Sentencias>(tsql::TraducirLote(lote, datos()));
    traducciones_.insert(lote, t);
    return t;
}

std::unique_ptr<Resultado> MotorDeSentencias::ejecutar(const QString& lote, int64_t& afectados) {
    antesDeLote();
    // An engine without emulation receives the whole batch as one statement, always asked for its
    // rows.
    if (!datos().emulaTsql) return ejecutarSentencia(lote.toUtf8(), true, afectados);
    std::vector<QString> literales;
    const std::shared_ptr<const Sentencias> sentencias = traducir(lote, literales);
    std::unique_ptr<Resultado> primero;
    std::vector<QString> valores;
    for (const tsql::Sentencia& sentencia : *sentencias) {
        switch (sentencia.clase) {
            case tsql::ClaseSentencia::Iniciar: iniciarTransaccion(); break;
            case tsql::ClaseSentencia::Confirmar: confirmarTransaccion(); break;
            case tsql::ClaseSentencia::Deshacer: deshacerTransaccion(); break;
            case tsql::ClaseSentencia::Comun: {
                std::unique_ptr<Resultado> filas;
                if (sentencia.parametros.empty()) {
                    // Passing !primero means only statements before the first result set keep
                    // rows. A statement that returned none leaves the next one still asking for
                    // rows.
                    filas = ejecutarSentencia(sentencia.sql, !primero, afectados);
                } else {
                    valores.clear();
                    for (const tsql::Parametro& p : sentencia.parametros) valores.push_back(tsql::ValorDeParametro(p, literales));
                    filas = ejecutarConParametros(sentencia.sql, valores, !primero, afectados);
                }
                if (!primero) primero = std::move(filas);
                break;
            }
        }
    }
    return primero;
}

void MotorDeSentencias::seguirAlMotor() {
    // If the engine ended its transaction by itself, the count drops to 0, so the next BEGIN opens
    // a real one.
    if (nivel_ > 0 && !transaccionAbierta()) nivel_ = 0;
}

void MotorDeSentencias::iniciarTransaccion() {
    seguirAlMotor();
    if (nivel_ == 0) empezar();
    ++nivel_;
}

void MotorDeSentencias::confirmarTransaccion() {
    seguirAlMotor();
    // sinTransaccion always throws, so at level 0 nothing below runs. Only level 1 commits: BEGIN,
    // BEGIN, COMMIT leaves level 1 with the transaction still open.
    if (nivel_ == 0) sinTransaccion(nativos::CommitSinBegin, "COMMIT");
    if (nivel_ == 1) confirmar();
    --nivel_;
}

void MotorDeSentencias::deshacerTransaccion() {
    seguirAlMotor();
    if (nivel_ == 0) sinTransaccion(nativos::RollbackSinBegin, "ROLLBACK");
    // The count is reset before deshacer runs, so it is 0 even if deshacer throws.
    nivel_ = 0;
    deshacer();
}

int MotorDeSentencias::nivelTransaccion() const {
    // Reports 0 when the engine has closed its transaction, without changing nivel_ (seguirAlMotor
    // does that).
    return nivel_ > 0 && !transaccionAbierta() ? 0 : nivel_;
}

void MotorDeSentencias::sinTransaccion(int32_t nativo, const char* orden) const {
    // The record carries SQL state 25000 and the native 3902 or 3903, and passes through
    // NumerarFallo before it is thrown.
    throw FalloMotor(NumerarFallo({Error{0, QStringLiteral("La solicitud %1 TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.").arg(QLatin1String(orden)),
                                         datos().origenErrores, QStringLiteral("25000"), nativo}}));
}

}  // namespace ado
