// The runtime error number a failure raises, decided once for every engine from its records' SQL
// state and native number: a caller sees the number SQL Server's provider raises for the same
// class of failure, whichever engine ran the statement.
#pragma once

#include "ado/Errors.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace ado {

// The number for one record: 0x80004005 only for a lost connection (native 11, SQL state class
// 08) or a server or database that cannot be reached (17, 4060); 0x80040E4D a refused log-in,
// 0x80040E09 a permission denied, 0x80040E31 a time-out, 0x80040E2F an integrity violation,
// 0x80040E57 a truncation, 0x80040E37 a missing table, 0x80040E14 a syntax error, an unknown
// column and any other error of the statement.
int32_t NumeroDeError(const QString& estado, int32_t nativo);

// The records of one failure, each numbered as its first error record (warnings and messages,
// SQL state class 01, never decide), as the provider raises one number for the whole call.
std::vector<Error> NumerarFallo(std::vector<Error> registros);

// The same for a connection that could not be opened: a refused log-in is 0x80040E4D, every other
// failure to open 0x80004005, which the reconnection passes over without a box.
std::vector<Error> NumerarApertura(std::vector<Error> registros);

}  // namespace ado
