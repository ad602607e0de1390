// Where velmora-db copiar writes: the database that receives the copy, built beside the target
// under a temporary name and put in its place at the end.
#pragma once

#include <QString>
#include <memory>

namespace velmoradb {

class DestinoCopia {
public:
    virtual ~DestinoCopia() = default;

    virtual QString nombre() const = 0;           // for messages
    virtual bool existe() = 0;                   // the target itself
    virtual QString cadenaActual() const = 0;    // its connection string, when it exists
    virtual bool enUso() = 0;                    // another program has the target open
    // Makes the temporary database with the suite's schema (the schema of `esquemaDe`: the
    // statistics database has its own), dropping one an interrupted copy left; returns its
    // connection string.
    virtual QString preparar(const QString& esquemaDe) = 0;
    virtual void colocar() = 0;                  // the temporary database takes the target's place
    virtual void descartar() = 0;                // removes the temporary database, if it can
    virtual void prepararEstadisticas() = 0;     // the statistics database beside, when missing
};

// The embedded engine's file datos/<base>.db, written as datos/<base>+copia.db first (no name the
// suite accepts has a "+").
std::unique_ptr<DestinoCopia> DestinoLocal(const QString& base);

// A database of the PostgreSQL server behind the data source `origen`, written first under the
// name "<name>+copia" (no name the suite accepts has a "+"). Nullptr, with the message written and
// `codigo` set, when the source is not a PostgreSQL data source.
std::unique_ptr<DestinoCopia> DestinoServidor(const QString& origen, const QString& base, int& codigo);

}  // namespace velmoradb
