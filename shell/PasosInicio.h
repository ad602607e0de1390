// The pieces of the start-up that only compute: the first colours, the command text, the INI
// section of this station, the toolbar style and the Oracle marker of the server text.
#pragma once

#include "shell/EstadoAplicacion.h"
#include "shell/ParametrosInicio.h"

#include <QStringList>

namespace ayuda {
class ArchivoIni;
class Sistema;
class Utilidades;
}  // namespace ayuda

namespace inicio {

// Text colour black, background white.
void ColoresIniciales(EstadoAplicacion& estado);

// The process arguments (without the program) joined by single blanks, so that
// Ta_Quendal "@Server=x; @DbName=y;" and the unquoted form read the same.
QString ComandoDelProceso(const QStringList& argumentos);

// `lineaComando` when not empty, else the process's command text; when that is blank and
// `desdeIni` is true, the default command built from the INI file.
QString ObtenerComando(const QString& lineaComando, const QString& comandoProceso, bool desdeIni, const ayuda::ArchivoIni& ini,
                       const ayuda::Utilidades& utilidades, const ayuda::Sistema& sistema);

// "<COMPUTER>|<USER>" in upper case, cut to 50 characters when longer once trimmed.
QString SeccionIni(const QString& equipo, const QString& usuarioSistema);

// The numeric value of "FlatToolbars" in the station's section (default "1").
double LeerFlatToolbars(const ayuda::ArchivoIni& ini, const QString& seccion);

// The ODBC drivers of SQL Server and Oracle servers, from the section "ODBC" (keys
// "ControladorSqlServer", default "FreeTDS", and "ControladorOracle", default "Oracle"), handed to
// the database layer, which builds the connection strings.
void LeerControladoresOdbc(const ayuda::ArchivoIni& ini);

// A server text starting with "#" is an Oracle server: the "#" goes, and an empty connection
// string becomes the Oracle provider's string for the database, user and password.
void AplicarMarcaOracle(ValoresComando& valores, QString& connString);

// The log-in named another server or database: the start-up connects there. An Oracle start
// stays on Oracle, its string built again for the new data source with the command text's user
// and password; any other start lets the connection build its string anew.
void CambiarConexion(ValoresComando& valores, QString& connString, bool inicioOracle, const QString& servidor, const QString& base);

}  // namespace inicio
