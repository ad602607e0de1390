// velmora-db: the suite's database tool. "crear" makes a database of the embedded engine with
// the suite's tables (optionally with demo rows); "sql" runs one statement on it; "copiar" moves
// a database between the embedded engine and a server; "traducir" prints the SQL an engine receives.
#include "tools/CopiarBase.h"
#include "tools/CrearBase.h"
#include "tools/EjecutarSql.h"
#include "platform/ErrorEjecucion.h"
#include "ado/NombreBase.h"
#include "tools/TraducirSql.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Printed on standard error after a usage error, and on standard output for --help.
constexpr const char* Uso =
    "Uso:\n"
    "  velmora-db crear --servidor SERVIDOR --base NOMBRE [--demo] [--reemplazar]\n"
    "  velmora-db sql --servidor SERVIDOR --base NOMBRE \"SENTENCIA\"\n"
    "  velmora-db copiar --servidor ORIGEN --base NOMBRE --a-servidor DESTINO [--a-base OTRO] [--reemplazar]\n"
    "  velmora-db traducir --motor sqlite|postgresql|oracle [--usuario-comun] \"SQL\"\n"
    "  velmora-db --help\n";

// Exit 2 is shared with refused names and unreachable servers; crear and copiar return their own
// codes.
int ErrorDeUso(const QString& motivo) {
    std::fputs((motivo + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fputs(Uso, stderr);
    return 2;
}

// A server or database name that would rewrite the connection string built from it is refused
// before anything is opened: the refused log-in's text on standard error, exit 2.
bool NombresAdmitidos(const QString& servidor, const QString& base) {
    // Only the server and database are checked here; the other two arguments are passed empty.
    const std::optional<ado::Error> rechazo = ado::NombreRechazado(servidor, base, QString(), QString());
    if (rechazo) std::fputs((rechazo->Description + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return !rechazo;
}

// The value after an option ("--base DEMO"); empty and `falta` set when absent.
QString Valor(const QStringList& argumentos, qsizetype& i, bool& falta) {
    // Advances `i` past the value so the caller's loop skips it. The next argument is taken
    // whatever it is: "--base --demo" names the base "--demo". An option in last place sets
    // `falta`.
    if (i + 1 >= argumentos.size()) { falta = true; return QString(); }
    return argumentos.at(++i);
}

// "--help", "-h" and the like where a statement belongs: no statement starts with "-" and a letter.
bool EsOpcion(const QString& argumento) {
    // "-h" and "--help" count as options; "-1", "--" and "--5" do not, so a lone argument like
    // "-5" can still be a statement.
    if (argumento.size() < 2 || argumento.front() != QLatin1Char('-')) return false;
    return argumento[1].isLetter() || (argumento[1] == QLatin1Char('-') && argumento.size() > 2 && argumento[2].isLetter());
}

// Options may come in any order, and a repeated one keeps its last value. Any argument that is not
// one of the four options, positional ones included, is a usage error.
int Crear(const QStringList& argumentos) {
    velmoradb::OpcionesCrear opciones;
    bool falta = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("--servidor")) opciones.servidor = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--base")) opciones.base = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--demo")) opciones.demo = true;
        else if (a == QLatin1String("--reemplazar")) opciones.reemplazar = true;
        else return ErrorDeUso(QStringLiteral("Opción desconocida: ") + a);
    }
    // `falta` is checked only after the whole line is read, so an unknown option later on is
    // reported first.
    if (falta || opciones.servidor.isEmpty() || opciones.base.isEmpty())
        return ErrorDeUso(QStringLiteral("Faltan el servidor o la base."));
    // Names are refused before CrearBase opens or creates anything.
    if (!NombresAdmitidos(opciones.servidor, opciones.base)) return 2;
    return velmoradb::CrearBase(opciones);
}

// The first argument that is neither --servidor, --base nor an option is the statement; a second
// one is refused.
int Sql(const QStringList& argumentos) {
    QString servidor;
    QString base;
    QString sentencia;
    bool haySentencia = false;
    bool falta = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("--servidor")) servidor = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--base")) base = Valor(argumentos, i, falta);
        else if (EsOpcion(a)) return ErrorDeUso(QStringLiteral("Opción desconocida: ") + a);
        else if (!haySentencia) { sentencia = a; haySentencia = true; }
        else return ErrorDeUso(QStringLiteral("Sobra el argumento: ") + a);
    }
    if (falta || servidor.isEmpty() || base.isEmpty()) return ErrorDeUso(QStringLiteral("Faltan el servidor o la base."));
    // A statement of only blanks is refused, as if it were absent.
    if (!haySentencia || sentencia.trimmed().isEmpty()) return ErrorDeUso(QStringLiteral("Falta la sentencia SQL."));
    if (!NombresAdmitidos(servidor, base)) return 2;
    return velmoradb::EjecutarSql(servidor, base, sentencia);
}

int Copiar(const QStringList& argumentos) {
    velmoradb::OpcionesCopiar opciones;
    bool falta = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("--servidor")) opciones.servidor = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--base")) opciones.base = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--a-servidor")) opciones.aServidor = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--a-base")) opciones.aBase = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--reemplazar")) opciones.reemplazar = true;
        else return ErrorDeUso(QStringLiteral("Opción desconocida: ") + a);
    }
    // --a-base is optional, so `aBase` may be empty here; it is still passed to the name check
    // below.
    if (falta || opciones.servidor.isEmpty() || opciones.base.isEmpty() || opciones.aServidor.isEmpty())
        return ErrorDeUso(QStringLiteral("Faltan el servidor, la base o el servidor de destino."));
    // The target pair is checked only when the source pair passes, so at most one refusal is
    // printed.
    if (!NombresAdmitidos(opciones.servidor, opciones.base) || !NombresAdmitidos(opciones.aServidor, opciones.aBase)) return 2;
    return velmoradb::CopiarBase(opciones);
}

// Unlike sql, arguments are not tested with EsOpcion: "--x" or "-h" after the command is taken as
// the SQL text.
int Traducir(const QStringList& argumentos) {
    QString motor;
    QString sql;
    bool haySql = false;
    bool usuarioComun = false;
    bool falta = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("--motor")) motor = Valor(argumentos, i, falta);
        else if (a == QLatin1String("--usuario-comun")) usuarioComun = true;
        else if (!haySql) { sql = a; haySql = true; }
        else return ErrorDeUso(QStringLiteral("Sobra el argumento: ") + a);
    }
    velmoradb::MotorDestino destino;
    // The engine's name is compared without case, so "SQLite" and "ORACLE" are accepted.
    if (motor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) destino = velmoradb::MotorDestino::Sqlite;
    else if (motor.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) destino = velmoradb::MotorDestino::PostgreSql;
    else if (motor.compare(QLatin1String("oracle"), Qt::CaseInsensitive) == 0) destino = velmoradb::MotorDestino::Oracle;
    else return ErrorDeUso(QStringLiteral("El motor debe ser sqlite, postgresql u oracle."));
    if (falta || !haySql) return ErrorDeUso(QStringLiteral("Falta la sentencia SQL."));
    try {
        // A text that cannot be translated, such as one with a quote left open, raises
        // ErrorRuntime and exits with 1.
        const QByteArray salida = (velmoradb::TraducirSql(sql, destino, usuarioComun) + QLatin1Char('\n')).toUtf8();
        std::fwrite(salida.constData(), 1, static_cast<size_t>(salida.size()), stdout);
    } catch (const plataforma::ErrorRuntime& error) {
        std::fputs((QStringLiteral("No se pudo traducir la sentencia: ") + error.error().Description + QLatin1Char('\n'))
                       .toUtf8().constData(), stderr);
        return 1;
    }
    return 0;
}

int Ordenar(int argc, char* argv[]) {
    QCoreApplication aplicacion(argc, argv);
    // mid(1) drops the program's own path; QCoreApplication provides the arguments already decoded
    // to Unicode.
    QStringList argumentos = aplicacion.arguments().mid(1);
    if (argumentos.isEmpty()) return ErrorDeUso(QStringLiteral("Falta la orden."));
    const QString orden = argumentos.takeFirst();
    // Help is recognised only as the command itself: "velmora-db sql --help" goes to Sql, which
    // refuses it as an unknown option with exit 2.
    if (orden == QLatin1String("--help") || orden == QLatin1String("-h")) {
        std::fputs(Uso, stdout);
        return 0;
    }
    if (orden == QLatin1String("crear")) return Crear(argumentos);
    if (orden == QLatin1String("sql")) return Sql(argumentos);
    if (orden == QLatin1String("copiar")) return Copiar(argumentos);
    if (orden == QLatin1String("traducir")) return Traducir(argumentos);
    // An unknown command gets the usage text and exit 2, like any other argument error.
    return ErrorDeUso(QStringLiteral("Orden desconocida: ") + orden);
}

}  // namespace

// An error nothing else handles, a failed allocation above all, ends the tool as it ends
// velmora-json: its number and Spanish description ("Error 7: Memoria insuficiente"), status 1.
int main(int argc, char* argv[]) {
    try {
        return Ordenar(argc, argv);
    } catch (const std::exception& e) {
        const plataforma::ErrorEjecucion error = plataforma::ErrorDeExcepcion(e);
        std::fputs(QStringLiteral("Error %1: %2\n").arg(error.Number).arg(error.Description).toUtf8().constData(), stderr);
        return 1;
    }
}
