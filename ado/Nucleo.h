// What a Connection shares with the recordsets opened on it: the engine and the Errors collection.
// Internal to the ado library.
#pragma once

#include "ado/Connection.h"
#include "ado/Errors.h"
#include "ado/Motor.h"

#include <memory>

namespace ado {

struct Nucleo {
    std::unique_ptr<Motor> motor;
    ado::Errors errores;
    QString origen;   // Source of the errors raised while no engine is open

    // Raises the first record of a failure after putting every record into Errors.
    [[noreturn]] void lanzar(std::vector<Error> registros);
    [[noreturn]] void lanzar(const FalloMotor& f) { lanzar(f.errores()); }
    // The engine for an operation about to reach it, with Errors emptied so that the collection
    // always describes the last engine operation; 3709 when the connection is closed, which
    // leaves Errors as it was (the error is this layer's own, not the engine's).
    Motor& motorAbierto();
};

}  // namespace ado
