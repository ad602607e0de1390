// The engine factory: which engine a resolved provider opens. Each engine checks what is its own
// (the SQLite engine the database file and Jet's states); the Connection only asks for one.
#pragma once

#include "ado/Motor.h"
#include "ado/proveedor.h"

#include <functional>

namespace ado {

// Opens the engine of `destino`; throws FalloMotor with the engine's own records when it cannot.
std::unique_ptr<Motor> AbrirMotor(const Destino& destino);

using AbridorMotor = std::function<std::unique_ptr<Motor>(const Destino&)>;
// Test seam: while set, every engine is opened through `envoltura`, which receives the real
// opener and may fail in its place or put another engine in front of the one it opens (the
// tests' engine that fails on request). Returns the previous one; an empty one removes it.
using EnvolturaMotor = std::function<std::unique_ptr<Motor>(const Destino&, const AbridorMotor& real)>;
EnvolturaMotor FijarEnvolturaMotores(EnvolturaMotor envoltura);

}  // namespace ado
