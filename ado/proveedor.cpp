// Connection-string parsing and provider resolution.
#include "ado/proveedor.h"

#include "platform/Carpetas.h"
#include "ado/Constantes.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Motor.h"
#include "ado/NombreBase.h"
#include "ado/motor_odbc.h"
#include "ado/motor_sqlite.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace ado {

// Walks the string pair by pair: the key is the text up to the next "=", and the value is either
// quoted or runs to the next ";". A repeated key keeps its last value, because QMap::insert
// replaces the earlier one. Trailing text with no "=" is ignored. For example, `Database =
// 'O''Brien' x;UID=a` gives DATABASE="O'Brien" and UID="a".
QMap<QString, QString> LeerCadenaConexion(const QString& cadena) {
    QMap<QString, QString> claves;
    qsizetype i = 0;
    const qsizetype n = cadena.size();
    while (i < n) {
        const qsizetype igual = cadena.indexOf(QLatin1Char('='), i);
        if (igual < 0) break;
        const QString clave = cadena.mid(i, igual - i).trimmed().toUpper();
        qsizetype j = igual + 1;
        while (j < n && cadena[j] == QLatin1Char(' ')) ++j;
        QString valor;
        if (j < n && (cadena[j] == QLatin1Char('"') || cadena[j] == QLatin1Char('\''))) {
            const QChar comilla = cadena[j];
            for (++j; j < n; ++j) {
                if (cadena[j] != comilla) valor += cadena[j];
                else if (j + 1 < n && cadena[j + 1] == comilla) valor += cadena[++j];
                else break;
            }
            // Steps past the closing quote. An unclosed quote has taken everything to the end, so
            // nothing is left to read after it.
            if (j < n) ++j;
            // Whatever follows the closing quote up to the next ";" is dropped; the " x" in the
            // example above is lost this way.
            const qsizetype pyc = cadena.indexOf(QLatin1Char(';'), j);
            j = pyc < 0 ? n : pyc + 1;
        } else {
            const qsizetype pyc = cadena.indexOf(QLatin1Char(';'), j);
            valor = cadena.mid(j, (pyc < 0 ? n : pyc) - j).trimmed();
            j = pyc < 0 ? n : pyc + 1;
        }
        // A pair with nothing before its "=" (such as "=x") is dropped.
        if (!clave.isEmpty()) claves.insert(clave, valor);
        i = j;
    }
    return claves;
}

// The ";" test looks at the raw value, but the quote test looks at the trimmed one. For example,
// `a;b` becomes `"a;b"` and `"x` becomes `"""x"`, and LeerCadenaConexion reads each back as the
// original.
QString ValorCadenaConexion(const QString& valor) {
    const QString inicio = valor.trimmed();
    if (!valor.contains(QLatin1Char(';')) && !inicio.startsWith(QLatin1Char('"')) && !inicio.startsWith(QLatin1Char('\''))) return valor;
    return QLatin1Char('"') + QString(valor).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

namespace {

// Returns the value of the first name in `nombres` that the string holds. A key that is present
// with an empty value still wins over later names. Returns an empty string when none of the names
// appears.
QString Primera(const QMap<QString, QString>& claves, std::initializer_list<const char*> nombres) {
    for (const char* nombre : nombres) {
        const auto it = claves.constFind(QLatin1String(nombre));
        if (it != claves.constEnd()) return *it;
    }
    return {};
}

// A value for an ODBC connection string, braced when it holds what would end it.
QString ValorOdbc(const QString& valor) {
    // A value is braced when it holds ";", "{" or "}", or has surrounding blanks; only "}" is
    // doubled inside. For example, `p;w}` becomes `{p;w}}}`.
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('{')) && !valor.contains(QLatin1Char('}')) && valor.trimmed() == valor) return valor;
    return QLatin1Char('{') + QString(valor).replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

// A driver name always goes in braces, a "}" of its own doubled, so an INI's name cannot end it.
QString NombreControlador(const QString& nombre) { return QString(nombre.trimmed()).replace(QLatin1Char('}'), QLatin1String("}}")); }

// The keys an OLE DB provider's string may hold: those read here, the ones that secure a server
// connection (passed on to the driver, below), and the OLE DB keys that change nothing here.
// DRIVER, DSN, FILEDSN and SAVEFILE are not among them: they would name another driver, data
// source or file than the provider resolves to.
const char* const ClavesDeProveedor[] = {
    "PROVIDER", "SERVER", "DATA SOURCE", "ADDRESS", "ADDR", "NETWORK ADDRESS", "INITIAL CATALOG", "DATABASE", "UID", "USER ID", "USERID",
    "USER", "PWD", "PASSWORD", "JET OLEDB:DATABASE PASSWORD", "JET OLEDB:SYSTEM DATABASE", "PERSIST SECURITY INFO", "INTEGRATED SECURITY",
    "CONNECT TIMEOUT", "APPLICATION NAME", "WORKSTATION ID", "PACKET SIZE", "AUTO TRANSLATE", "USE PROCEDURE FOR PREPARE", "MODE"};
// These are matched as prefixes of the upper-cased provider, so "SQLOLEDB.1" and
// "Microsoft.Jet.OLEDB.4.0" both count.
const char* const ProveedoresDeLaSuite[] = {"MICROSOFT.JET.OLEDB", "SQLOLEDB", "SQLNCLI", "MSOLEDBSQL", "ORAOLEDB"};
const char* const ClavesDeSeguridad[] = {"ENCRYPT", "TRUSTSERVERCERTIFICATE", "HOSTNAMEINCERTIFICATE", "APPLICATIONINTENT", "MULTISUBNETFAILOVER",
                                         "SSLMODE"};

// The first key of the string that no provider of the suite takes; empty when none.
QString ClaveNoAdmitida(const QMap<QString, QString>& claves) {
    // QMap iterates in key order, so the key reported is the alphabetically first unknown key, not
    // the first one written.
    for (auto it = claves.constBegin(); it != claves.constEnd(); ++it) {
        const auto es = [&](const char* clave) { return it.key() == QLatin1String(clave); };
        if (std::none_of(std::begin(ClavesDeProveedor), std::end(ClavesDeProveedor), es) &&
            std::none_of(std::begin(ClavesDeSeguridad), std::end(ClavesDeSeguridad), es))
            return it.key();
    }
    return QString();
}

// The securing keys the string gives, for the driver's string ("Encrypt=yes;TrustServerCertificate=yes;").
QString ClavesSeguridad(const QMap<QString, QString>& claves) {
    QString texto;
    // The keys come out in the order of ClavesDeSeguridad, whatever their order in the string.
    for (const char* clave : ClavesDeSeguridad) {
        const auto it = claves.constFind(QLatin1String(clave));
        if (it != claves.constEnd()) texto += QStringLiteral("%1=%2;").arg(QLatin1String(clave), ValorOdbc(*it));
    }
    return texto;
}

// Both keys are always written, even when empty: a string without credentials gives "UID=;PWD=;".
QString Credenciales(const QMap<QString, QString>& claves) {
    return QStringLiteral("UID=%1;PWD=%2;").arg(ValorOdbc(Primera(claves, {"UID", "USER ID", "USERID", "USER"})),
                                               ValorOdbc(Primera(claves, {"PWD", "PASSWORD"})));
}

}  // namespace

// The file name is the trimmed database name plus ".db" under the application's "datos" folder.
// For example, "Ventas " gives datos/Ventas.db.
QString RutaBaseLocal(const QString& baseDatos) {
    if (!NombreBaseValido(baseDatos)) return QString();
    return plataforma::RutaEnCarpeta(plataforma::CarpetaAplicacion(), QStringLiteral("datos/") + baseDatos.trimmed() + QStringLiteral(".db"));
}

namespace {

// Guards `controladores`, which FijarControladoresOdbc writes and ControladoresOdbcActuales
// copies.
QMutex bloqueoControladores;
ControladoresOdbc controladores;

}  // namespace

void FijarControladoresOdbc(const ControladoresOdbc& nuevos) {
    // The defaults are built before taking the lock. A name that is blank after trimming takes the
    // default; any other name is stored trimmed.
    const ControladoresOdbc defecto;
    QMutexLocker cierre(&bloqueoControladores);
    controladores.sqlServer = nuevos.sqlServer.trimmed().isEmpty() ? defecto.sqlServer : nuevos.sqlServer.trimmed();
    controladores.oracle = nuevos.oracle.trimmed().isEmpty() ? defecto.oracle : nuevos.oracle.trimmed();
}

ControladoresOdbc ControladoresOdbcActuales() {
    QMutexLocker cierre(&bloqueoControladores);
    return controladores;
}

// Resolves the string first without data sources. The ODBC configuration is read only when the
// result is ODBC and the provider is not OraOLEDB.
Destino ResolverProveedor(const QString& cadena) {
    const ControladoresOdbc c = ControladoresOdbcActuales();
    const Destino d = ResolverProveedor(cadena, QStringList(), c.sqlServer, c.oracle);
    if (d.motor != ClaseMotor::Odbc || d.proveedor.trimmed().toUpper().startsWith(QLatin1String("ORAOLEDB"))) return d;
    // Only a server that is no (localdb) needs the data sources read.
    const QStringList origenes = OrigenesOdbc();
    // An empty list would resolve the same way as the first pass, so that result is kept.
    return origenes.isEmpty() ? d : ResolverProveedor(cadena, origenes, c.sqlServer, c.oracle);
}

Destino ResolverProveedor(const QString& cadena, const QStringList& origenesOdbc, const QString& controladorSqlServer,
                          const QString& controladorOracle) {
    const QMap<QString, QString> claves = LeerCadenaConexion(cadena);
    Destino d;
    d.proveedor = Primera(claves, {"PROVIDER"});
    // A DSN key is read as the server only when none of the server keys comes before it.
    d.servidor = Primera(claves, {"SERVER", "DATA SOURCE", "ADDRESS", "ADDR", "NETWORK ADDRESS", "DSN"});
    d.baseDatos = Primera(claves, {"INITIAL CATALOG", "DATABASE"});
    const QString proveedor = d.proveedor.trimmed().toUpper();
    // "No provider" and MSDASQL both mean that the string is passed to the ODBC driver manager.
    const bool deOdbc = proveedor.isEmpty() || proveedor.startsWith(QLatin1String("MSDASQL"));
    const bool conocido = std::any_of(std::begin(ProveedoresDeLaSuite), std::end(ProveedoresDeLaSuite),
                                      [&](const char* p) { return proveedor.startsWith(QLatin1String(p)); });
    // The key check applies only to known suite providers. An unknown provider skips it and is
    // refused further down with ProveedorNoEncontrado.
    if (!deOdbc && conocido) {
        const QString ajena = ClaveNoAdmitida(claves);
        if (!ajena.isEmpty()) {
            d.origenErrores = QStringLiteral("Microsoft OLE DB Service Components");
            d.rechazo = QStringLiteral("La cadena de conexión no admite la clave %1.").arg(ajena);
            // numeroRechazo stays 0 here, so this refusal is reported with the generic code.
            return d;
        }
    }
    if (proveedor.startsWith(QLatin1String("MICROSOFT.JET.OLEDB"))) {
        d.motor = ClaseMotor::Sqlite;
        d.origenErrores = QStringLiteral("Microsoft JET Database Engine");
        // Only "Data Source" names the Jet file, not SERVER or the other server keys. When it is
        // absent, ruta is left empty.
        QString ruta = Primera(claves, {"DATA SOURCE"});
        if (!ruta.isEmpty() && QDir::isRelativePath(ruta)) ruta = plataforma::RutaAplicacion(ruta);
        d.ruta = ruta;
        // For Jet, DefaultDatabase is the resolved file path.
        d.baseDatos = ruta;
        return d;
    }
    if (proveedor.startsWith(QLatin1String("SQLOLEDB")) || proveedor.startsWith(QLatin1String("SQLNCLI")) || proveedor.startsWith(QLatin1String("MSOLEDBSQL"))) {
        d.origenErrores = QStringLiteral("Microsoft OLE DB Provider for SQL Server");
        const QString servidor = d.servidor.trimmed();
        const QString marca = QStringLiteral("(localdb)");
        // Matches "(localdb)" on its own or followed by "\", in any case. For example,
        // "(LocalDB)\Inst" resolves to SQLite, but "(localdb)x" goes on to ODBC.
        if (servidor.startsWith(marca, Qt::CaseInsensitive) &&
            (servidor.size() == marca.size() || servidor[marca.size()] == QLatin1Char('\\'))) {
            d.motor = ClaseMotor::Sqlite;
            // With no database name, or an invalid one, ruta stays empty.
            if (!d.baseDatos.trimmed().isEmpty()) d.ruta = RutaBaseLocal(d.baseDatos);
            return d;
        }
        const QString base = d.baseDatos.trimmed().isEmpty() ? QString() : QStringLiteral("DATABASE=%1;").arg(ValorOdbc(d.baseDatos.trimmed()));
        // The list is expected in upper case. The whole server text is compared, including any
        // instance or port.
        if (origenesOdbc.contains(servidor.toUpper())) {
            d.cadenaOdbc = QStringLiteral("DSN=%1;").arg(ValorOdbc(servidor)) + base + Credenciales(claves) + ClavesSeguridad(claves);
            return d;
        }
        QString anfitrion = servidor, puerto;
        // The first ":" or "," splits off the port, so "db01,1433" gives host "db01" and port
        // "1433". An instance after "\" stays part of the host.
        const qsizetype separador = anfitrion.indexOf(QRegularExpression(QStringLiteral("[:,]")));
        if (separador >= 0) {
            puerto = anfitrion.mid(separador + 1).trimmed();
            anfitrion = anfitrion.left(separador).trimmed();
        }
        d.cadenaOdbc = QStringLiteral("DRIVER={%1};SERVER=%2;").arg(NombreControlador(controladorSqlServer), ValorOdbc(anfitrion)) +
                       (puerto.isEmpty() ? QString() : QStringLiteral("PORT=%1;").arg(ValorOdbc(puerto))) + base + Credenciales(claves) +
                       QStringLiteral("ClientCharset=UTF-8;TDS_Version=7.4;") + ClavesSeguridad(claves);
        return d;
    }
    if (proveedor.startsWith(QLatin1String("ORAOLEDB"))) {
        d.origenErrores = QStringLiteral("OraOLEDB");
        // Oracle gets only DBQ and credentials. No database key or securing keys are passed on.
        d.cadenaOdbc = QStringLiteral("DRIVER={%1};DBQ=%2;").arg(NombreControlador(controladorOracle), ValorOdbc(d.servidor.trimmed())) + Credenciales(claves);
        return d;
    }
    d.origenErrores = QStringLiteral("Microsoft OLE DB Provider for ODBC Drivers");
    // Reached only by a provider that is neither ODBC nor handled above.
    if (!deOdbc) {
        d.rechazo = QStringLiteral("No se encuentra el proveedor %1. Puede que no esté instalado correctamente.").arg(d.proveedor.trimmed());
        d.numeroRechazo = errores::ProveedorNoEncontrado;
        return d;
    }
    const QString controlador = Primera(claves, {"DRIVER"});
    if (controlador.contains(QLatin1Char('/')) || controlador.contains(QLatin1Char('\\')))
        d.rechazo = QStringLiteral("La cadena de conexión nombra un controlador por su ruta (%1); solo se admiten los controladores instalados.").arg(controlador);
    // These checks run after the driver-path check, so their message replaces it. The string is
    // still returned with cadenaOdbc set, and a non-empty rechazo is what marks it as refused.
    for (const char* clave : {"FILEDSN", "SAVEFILE"})
        if (claves.contains(QLatin1String(clave))) d.rechazo = QStringLiteral("La cadena de conexión no admite la clave %1.").arg(QLatin1String(clave));
    d.cadenaOdbc = cadena;
    return d;
}

bool BaseEnUso(const QString& ruta) { return ArchivoSqliteEnUso(ruta); }

// Turns the engine's FalloMotor into a runtime error. The error carries the first error's
// Description and has "SQLite" as its source.
void CrearBaseDatos(const QString& ruta) {
    try {
        CrearArchivoSqlite(ruta);
    } catch (const FalloMotor& f) {
        plataforma::Lanzar(plataforma::errores::ErrorNoEspecificado, f.errores().front().Description, QStringLiteral("SQLite"));
    }
}

}  // namespace ado
