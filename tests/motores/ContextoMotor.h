// What the engine suite expects differently from each engine, as data: the tests read these
// values (and the engine's own facts, ado::DatosMotor, where one exists) instead of asking which
// engine they run on.
#pragma once

#include <cstdint>
#include <ostream>

// Each engine also as a driver that names no base table or column of its results (FreeTDS).
enum class MotorDePrueba { Sqlite, PostgreSql, SqliteSinColumnasBase, PostgreSqlSinColumnasBase };
inline constexpr MotorDePrueba TodosLosMotores[] = {MotorDePrueba::Sqlite, MotorDePrueba::PostgreSql, MotorDePrueba::SqliteSinColumnasBase,
                                                     MotorDePrueba::PostgreSqlSinColumnasBase};

struct ContextoMotor {
    // "Sqlite" / "PostgreSql": the instantiation's suffix in the test names.
    const char* nombre;
    // Whether the engine is the PostgreSQL server (skipped without one) or the embedded SQLite.
    bool servidor;
    // Whether its driver names no base table or column of its results.
    bool sinColumnasBase;
    // The folder of the engine's scripts under sql/ (the schema velmora-db crear runs).
    const char* scripts;
    // The native error of opening a database that does not exist: the file that cannot be opened
    // on SQLite, the server refusing the log-in on PostgreSQL.
    int32_t nativoBaseInexistente;
    // The SQL state of a statement stopped by the command time-out.
    const char* estadoTiempoAgotado;
    // A statement that ends a blocking session left idle in a transaction, on the engines that
    // can; empty elsewhere.
    const char* limiteInactividad;
    // How char(n) and varchar(n) columns are described (psqlODBC's Unicode driver describes text
    // as wide).
    int tipoChar;
    int tipoVarchar;
};

const ContextoMotor& Contexto(MotorDePrueba motor);
