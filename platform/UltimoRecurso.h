// The last resort: an error that no routine handles ends the program as the original runtime
// does (one box, one error-log line, the end at once), and never unwinds through Qt's own code.
#pragma once

#include "platform/ErrorEjecucion.h"

#include <QString>
#include <functional>

namespace plataforma {

// The box text: "Se ha producido el error '<n>' en tiempo de ejecución:" CR LF CR LF <description>.
QString TextoErrorNoManejado(const ErrorEjecucion& error);

// Where the last resort logs its line; the program installs the shell's error log (the log of the
// temp folder). Without one the line is lost and the box still shows.
void InstalarRegistroUltimoRecurso(std::function<QString()> ruta);

// Shows the box (titled with the executable's name, OK only), appends one log line and ends the
// process at once with status 1.
[[noreturn]] void UltimoRecurso(const ErrorEjecucion& error);

// Hands an error that reached a signal connection or an event handler to the last resort, unless
// an ErroresIgnorados scope is active (a caller that ignores the errors of what it calls).
void ErrorSinManejar(const ErrorEjecucion& error);

class ErroresIgnorados {
public:
    ErroresIgnorados();
    ~ErroresIgnorados();
    ErroresIgnorados(const ErroresIgnorados&) = delete;
    ErroresIgnorados& operator=(const ErroresIgnorados&) = delete;
};

// One event delivery: the scopes that ignore errors belong to the delivery that opened them, not
// to the events a modal box's loop delivers meanwhile (a key there is handled as any other).
class EntregaDeEvento {
public:
    EntregaDeEvento();
    ~EntregaDeEvento();
    EntregaDeEvento(const EntregaDeEvento&) = delete;
    EntregaDeEvento& operator=(const EntregaDeEvento&) = delete;

private:
    int ignorandoFuera_;
};

// Runs `cuerpo` where an exception must not escape (a slot, an event handler, the window's load):
// runtime errors and other standard exceptions go to ErrorSinManejar; the end of the process
// passes through untouched. Returns false when an error was caught.
bool SinEscape(const std::function<void()>& cuerpo);

}  // namespace plataforma
