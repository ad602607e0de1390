// The code check on the private PostgreSQL server: ExisteEnTabla filling the maintenance window's
// recordset (what Enter on the code box runs) on a TA_QUENDAL of 9,999 codes made by velmora-db's
// schema, against a raw primary-key lookup through the same driver (SELECT ... WHERE codigo = ?,
// prepared once, bound columns), and against the very statement the check sends, run raw (what the
// server's planning of it costs, apart from ado). All skip themselves without a server.
#include "tools/CrearBase.h"
#include "db/DB_Dll.h"
#include "bench/odbc_opciones.h"
#include "ado/tsql.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>

namespace {

const char* const Base = "BANCO_CODIGO";
// A code in the middle of the table, one at its end, and a new code (not there).
const char* const Codigos[] = {"5000", "9999", "X1"};

QString Dsn() { return qEnvironmentVariable("VELMORA_PG_DSN"); }

DB_Dll& Sesion() {
    static DB_Dll db;
    return db;
}

// The window's recordset, reopened read-only by each check.
ado::Recordset& Registro() {
    static ado::Recordset rs;
    return rs;
}

bool Preparar() {
    {
        ado::Connection cn;
        cn.Open(QStringLiteral("DSN=%1;DATABASE=postgres;").arg(Dsn()));
        cn.Execute(QStringLiteral("DROP DATABASE IF EXISTS banco_codigo WITH (FORCE)"));
    }
    velmoradb::OpcionesCrear opciones;
    opciones.servidor = Dsn();
    opciones.base = QLatin1String(Base);
    if (velmoradb::CrearBase(opciones) != 0) return false;
    DB_Dll& db = Sesion();
    db.gServidor = Dsn();
    db.gDBName = db.gUsuario = db.gUserPassWord = QLatin1String(Base);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    if (!db.gOpenFlag) return false;
    ado::Connection cn;
    cn.Open(QStringLiteral("DSN=%1;DATABASE=banco_codigo;").arg(Dsn()));
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) SELECT lpad(CAST(i AS text), 4), 'Tipo ' || i FROM generate_series(1, 9999) i"));
    cn.Execute(QStringLiteral("ANALYZE TA_QUENDAL"));
    Registro().Open(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE 1 = 0"), db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic);
    return true;
}

const char* const SinServidor = "sin servidor PostgreSQL (VELMORA_PG_DSN); ./scripts/bench lo inicia";

void ExisteEnTabla(benchmark::State& state) {
    if (Dsn().isEmpty()) return state.SkipWithError(SinServidor);
    const QString codigo = QString::fromLatin1(Codigos[state.range(0)]);
    const bool esperado = state.range(0) != 2;
    DB_Dll& db = Sesion();
    for (auto _ : state) {
        const bool existe = db.ExisteEnTabla(QStringLiteral("TA_QUENDAL"), codigo, QStringLiteral("codigo"), &Registro(), 8, QString(), true);
        if (existe != esperado) state.SkipWithError("wrong answer");
    }
}

void BusquedaCruda(benchmark::State& state) {
    if (Dsn().isEmpty()) return state.SkipWithError(SinServidor);
    QByteArray codigo = QByteArray(Codigos[state.range(0)]).rightJustified(4, ' ');
    const bool esperado = state.range(0) != 2;
    const banco::ConexionCruda conexion(QStringLiteral("DSN=%1;DATABASE=banco_codigo;").arg(Dsn()));
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, conexion.dbc, &st);
    SQLPrepare(st, (SQLCHAR*)"SELECT codigo, descripcion FROM ta_quendal WHERE codigo = ?", SQL_NTS);
    SQLLEN largoCodigo = codigo.size();
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 4, 0, codigo.data(), codigo.size(), &largoCodigo);
    char leido[5 * 4], descripcion[51 * 4];
    SQLLEN largoLeido = 0, largoDescripcion = 0;
    SQLBindCol(st, 1, SQL_C_CHAR, leido, sizeof leido, &largoLeido);
    SQLBindCol(st, 2, SQL_C_CHAR, descripcion, sizeof descripcion, &largoDescripcion);
    for (auto _ : state) {
        SQLExecute(st);
        const bool existe = SQL_SUCCEEDED(SQLFetch(st));
        SQLCloseCursor(st);
        if (existe != esperado) state.SkipWithError("wrong answer");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

// The check's own statement, as the emulation sends it, through SQLExecDirect with bound columns.
void SentenciaCruda(benchmark::State& state) {
    if (Dsn().isEmpty()) return state.SkipWithError(SinServidor);
    const QString codigo = QString::fromLatin1(Codigos[state.range(0)]);
    const bool esperado = state.range(0) != 2;
    const QString tsql = QStringLiteral("SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(codigo)) =") + DB_Dll::SQLValue(codigo, QStringLiteral("'"));
    const QByteArray sql = ado::tsql::TraducirLote(tsql, ado::Dialecto::PostgreSql).front().sql;
    const banco::ConexionCruda conexion(QStringLiteral("DSN=%1;DATABASE=banco_codigo;").arg(Dsn()));
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, conexion.dbc, &st);
    char leido[5 * 4], descripcion[51 * 4];
    SQLLEN largoLeido = 0, largoDescripcion = 0;
    SQLBindCol(st, 1, SQL_C_CHAR, leido, sizeof leido, &largoLeido);
    SQLBindCol(st, 2, SQL_C_CHAR, descripcion, sizeof descripcion, &largoDescripcion);
    for (auto _ : state) {
        SQLExecDirect(st, (SQLCHAR*)sql.constData(), SQL_NTS);
        const bool existe = SQL_SUCCEEDED(SQLFetch(st));
        SQLCloseCursor(st);
        if (existe != esperado) state.SkipWithError("wrong answer");
    }
    state.SetLabel(sql.constData());
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

}  // namespace

BENCHMARK(SentenciaCruda)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusquedaCruda)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExisteEnTabla)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString copia = Dsn().isEmpty() ? QString() : banco::FijarOpcionesOdbc();
    benchmark::AddCustomContext("opciones_psqlodbc", banco::OpcionesOdbc().toStdString());
    if (!Dsn().isEmpty() && !Preparar()) {
        std::fprintf(stderr, "bench_odbc_existe: no se pudo crear la base en el servidor\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!copia.isEmpty()) QFile::remove(copia);
    return 0;
}
