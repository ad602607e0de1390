/*
 * Computes start-up values: the colours, the command text (from the caller, the process arguments
 * or the INI default), the station's INI section, the toolbar setting and the ODBC drivers handed
 * to the database layer. It also handles the Oracle marker, which AplicarMarcaOracle and
 * CambiarConexion share through the connection string.
 */
#include "shell/PasosInicio.h"

#include "helper/ArchivoIni.h"
#include "helper/Sistema.h"
#include "platform/Texto.h"
#include "ado/proveedor.h"

using ayuda::ArchivoIni;
using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

void ColoresIniciales(EstadoAplicacion& estado) {
    estado.gColorLetra = 0;
    estado.gColorFondo = 0xFFFFFF;
}

// An argument list holding only the program, or nothing, gives an empty text.
QString ComandoDelProceso(const QStringList& argumentos) { return argumentos.mid(1).join(QLatin1Char(' ')); }

QString ObtenerComando(const QString& lineaComando, const QString& comandoProceso, bool desdeIni, const ArchivoIni& ini,
                       const Utilidades& utilidades, const Sistema& sistema) {
    // Only an empty lineaComando defers to the process; one made of blanks is kept and, being
    // blank, can still lead to the INI default.
    const QString comando = lineaComando.isEmpty() ? comandoProceso : lineaComando;
    if (comando.trimmed().isEmpty() && desdeIni) return ComandoPorDefecto(ini, utilidades, sistema.NombreEquipo(), sistema.NombreUsuarioSistema());
    return comando;
}

QString SeccionIni(const QString& equipo, const QString& usuarioSistema) {
    QString seccion = equipo.toUpper() + QLatin1Char('|') + usuarioSistema.toUpper();
    // The length test uses the trimmed text, but the cut keeps the first 50 characters of the
    // untrimmed one.
    if (seccion.trimmed().size() > 50) seccion = seccion.left(50);
    return seccion;
}

double LeerFlatToolbars(const ArchivoIni& ini, const QString& seccion) {
    return plataforma::Val(ini.LeerIni(QStringLiteral("Velmora.INI"), seccion, QStringLiteral("FlatToolbars"), QStringLiteral("1")));
}

void LeerControladoresOdbc(const ArchivoIni& ini) {
    const QString archivo = QStringLiteral("Velmora.INI"), seccion = QStringLiteral("ODBC");
    // The defaults are those of a default-constructed ado::ControladoresOdbc.
    const ado::ControladoresOdbc defecto;
    ado::FijarControladoresOdbc({ini.LeerIni(archivo, seccion, QStringLiteral("ControladorSqlServer"), defecto.sqlServer),
                                 ini.LeerIni(archivo, seccion, QStringLiteral("ControladorOracle"), defecto.oracle)});
}

void AplicarMarcaOracle(ValoresComando& valores, QString& connString) {
    const QString servidor = valores.servidor.trimmed();
    if (servidor.isEmpty() || !servidor.startsWith(QLatin1Char('#'))) return;
    // The test above used the trimmed text; the replacement works on the untrimmed value.
    valores.servidor = plataforma::ReemplazarSinMayusculas(valores.servidor, QStringLiteral("#"), QString());
    // A connection string that is already given is kept as it is.
    if (connString.isEmpty()) {
        // The database is checked with the session's names when it opens; the application user and
        // password are values here, quoted when they hold what would end them.
        connString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + valores.base + QStringLiteral(";User Id=") +
                     ado::ValorCadenaConexion(valores.usuario) + QStringLiteral(";Password=") + ado::ValorCadenaConexion(valores.clave) +
                     QStringLiteral(";");
    }
}

void CambiarConexion(ValoresComando& valores, QString& connString, bool inicioOracle, const QString& servidor, const QString& base) {
    valores.servidor = servidor;
    valores.base = base;
    // Cleared first because AplicarMarcaOracle only fills an empty string, so it builds a new one
    // for the new data source.
    connString.clear();
    if (!inicioOracle) return;
    // The marker is put back so that AplicarMarcaOracle recognises the server and strips it again.
    if (!valores.servidor.trimmed().startsWith(QLatin1Char('#'))) valores.servidor.prepend(QLatin1Char('#'));
    AplicarMarcaOracle(valores, connString);
}

}  // namespace inicio
