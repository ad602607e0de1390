// The engine suite's expectations per engine.
#include "tests/motores/ContextoMotor.h"

#include "ado/Constantes.h"

namespace {

// The empty idle-limit statement makes the time-out test skip its SET.
constexpr ContextoMotor Sqlite{"Sqlite", false, false, "sqlite", ado::nativos::BaseNoAbre, "HYT00", "", ado::adChar, ado::adVarChar};
// The wide char and varchar types match how the Unicode psqlODBC driver describes text.
constexpr ContextoMotor PostgreSql{"PostgreSql", true, false, "postgresql", ado::nativos::ServidorNoExiste, "57014",
                                   "SET idle_in_transaction_session_timeout = '15s'", ado::adWChar, ado::adVarWChar};

// The function copies a whole context and changes only its name and the flag. Being constexpr,
// both variants are built at compile time.
constexpr ContextoMotor SinColumnasBase(ContextoMotor motor, const char* nombre) {
    motor.nombre = nombre;
    motor.sinColumnasBase = true;
    return motor;
}

constexpr ContextoMotor SqliteSinColumnasBase = SinColumnasBase(Sqlite, "SqliteSinColumnasBase");
constexpr ContextoMotor PostgreSqlSinColumnasBase = SinColumnasBase(PostgreSql, "PostgreSqlSinColumnasBase");

}  // namespace

const ContextoMotor& Contexto(MotorDePrueba motor) {
    switch (motor) {
        case MotorDePrueba::PostgreSql: return PostgreSql;
        case MotorDePrueba::SqliteSinColumnasBase: return SqliteSinColumnasBase;
        case MotorDePrueba::PostgreSqlSinColumnasBase: return PostgreSqlSinColumnasBase;
        // Sqlite falls through to the final return, which also answers any value outside the
        // enumerators.
        case MotorDePrueba::Sqlite: break;
    }
    return Sqlite;
}
