// What a batch means, written once above the engines: the suite's T-SQL split into statements
// (through the emulation, for an engine that takes it), the BEGIN/COMMIT/ROLLBACK TRANSACTION
// requests inside it, and SQL Server's nesting count with its errors. An engine derives from
// MotorDeSentencias and provides only the primitives: one statement, and a real transaction.
#pragma once

#include "ado/Motor.h"
#include "ado/tsql.h"

#include <QHash>
#include <memory>

namespace ado {

class MotorDeSentencias : public Motor {
public:
    std::unique_ptr<Resultado> ejecutar(const QString& lote, int64_t& afectados) final;

    // Nested as on SQL Server: only the outermost BEGIN opens and only its COMMIT ends the
    // engine's transaction; a ROLLBACK at any depth undoes everything.
    void iniciarTransaccion() final;
    void confirmarTransaccion() final;
    void deshacerTransaccion() final;
    int nivelTransaccion() const final;

protected:
    // One statement in the engine's own SQL (UTF-8): its first result with columns (nullptr when
    // none, and when `conFilas` is false: the batch already has its result, so an engine may step
    // through the rows without keeping them) and its changed rows added to `afectados`. An engine
    // that takes no emulation gets the whole batch here, as it was written.
    virtual std::unique_ptr<Resultado> ejecutarSentencia(const QByteArray& sql, bool conFilas, int64_t& afectados) = 0;
    // The same for a statement with `?` parameters, bound to the texts `valores` (as string literals
    // written there would be read): the engine prepares it once and keeps it, bounded, until the
    // connection closes or a statement changes the schema.
    virtual std::unique_ptr<Resultado> ejecutarConParametros(const QByteArray& sql, const std::vector<QString>& valores, bool conFilas,
                                                             int64_t& afectados) = 0;
    // The engine's own transaction, opened, committed and undone once for the outermost level.
    virtual void empezar() = 0;
    virtual void confirmar() = 0;
    virtual void deshacer() = 0;
    // Whether the engine's transaction is still open: an engine that ends one by itself after a
    // failure (SQLite on a full disk) says so here, and the nesting count follows it.
    virtual bool transaccionAbierta() const { return true; }
    // Checks an engine makes before anything of a batch runs, transaction requests included.
    virtual void antesDeLote() {}

private:
    using Sentencias = std::vector<tsql::Sentencia>;
    std::shared_ptr<const Sentencias> traducir(const QString& lote, std::vector<QString>& literales);
    [[noreturn]] void sinTransaccion(int32_t nativo, const char* orden) const;
    void seguirAlMotor();

    int nivel_ = 0;
    // Batches come back again and again (the same lookups): each is translated once.
    QHash<QString, std::shared_ptr<const Sentencias>> traducciones_;
    // ... and those that differ only in their literals share one, by the batch with its literals
    // taken out (nullptr: a batch whose literals stay in its text).
    QHash<QString, std::shared_ptr<const Sentencias>> plantillas_;
    QString plantilla_;  // room kept between batches
};

}  // namespace ado
