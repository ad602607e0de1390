// The ODBC engine behind a Connection (unixODBC): SQL Server through FreeTDS, PostgreSQL through
// psqlODBC, Oracle through its driver. The server's own name (SQL_DBMS_NAME) is read once at
// connect and names the dialect in the engine's facts; every diagnostic record of a failing call
// goes into Errors; results are read whole, so a connection never has two active result sets.
#pragma once

#include "ado/Motor.h"
#include "ado/proveedor.h"

#include <QStringList>

namespace ado {

// Connects with `destino.cadenaOdbc`; throws FalloMotor with the driver's records when it cannot.
std::unique_ptr<Motor> AbrirMotorOdbc(const Destino& destino);

// The data sources defined in the ODBC configuration (user's and system's), in upper case.
QStringList OrigenesOdbc();

// The driver a data source names (its Driver entry: a driver's name or its library), empty when
// the data source is not defined.
QString ControladorDeOrigen(const QString& origen);

// `cadena` with the network options psqlODBC hands to libpq (pqopt) when `controlador` is
// psqlODBC: a server that stops answering (a dead network, a cable pulled) fails the statement
// after about `segundos` (0: the default 30) instead of hanging, which the query time-out cannot
// do because the server never sees the statement. Other drivers get the string unchanged.
QString CadenaConOpcionesDeRed(const QString& cadena, const QString& controlador, int segundos);

// Whether a failure's records describe a lost connection: SQL state class 08, PostgreSQL's
// 57P01/57P02/57P03, FreeTDS's native 20003/20004/20006/20017/20020, Oracle's ORA-03113/03114/
// 03135/12170/12541/12571; never a syntax or constraint error.
bool EsConexionPerdida(const std::vector<Error>& registros);

// The driver's records with SQL Server's native numbers the windows test (2627, 547, 515, 8152
// followed by 3621, 208, 207, 102; from PostgreSQL's SQL states or Oracle's ORA- numbers) and, for a lost connection, a first record of native 11 and
// SQL state 08S01; `muerta` says the driver reports the connection dead. Numbered by the shared
// table (NumeracionErrores.h), so a class of failure raises what it raises on every engine.
std::vector<Error> TraducirFallo(std::vector<Error> registros, bool muerta, const QString& origen);

}  // namespace ado
