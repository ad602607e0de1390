// Reading 100,000 rows from the private PostgreSQL server: ado's Recordset through the ODBC
// engine, a raw psqlODBC loop with bound columns and a row array of 1,000, and libpq's PQexec,
// same query, same server, same driver options, same run; for (int, varchar(50)) rows and for
// TA_QUENDAL's shape (two citext columns whose length is a check); and the first 1,000 rows of a
// lookup against a raw SELECT of them through the same driver.
#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "bench/odbc_opciones.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>
#include <sql.h>
#include <sqlext.h>

namespace {

const char* const Consulta = "SELECT codigo, descripcion FROM bench_lectura";
const char* const Primeras = "SELECT codigo, descripcion FROM bench_lectura ORDER BY codigo LIMIT 1000";
const char* const ConsultaQuendal = "SELECT codigo, descripcion FROM bench_quendal";

QString Dsn() { return qEnvironmentVariable("VELMORA_PG_DSN"); }
QString Cadena() { return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =postgres;UId=postgres;Pwd=postgres;").arg(Dsn()); }

void Preparar() {
    ado::Connection cn;
    cn.Open(Cadena());
    cn.Execute(QStringLiteral("DROP TABLE IF EXISTS bench_lectura"));
    cn.Execute(QStringLiteral("CREATE TABLE bench_lectura (codigo int PRIMARY KEY, descripcion varchar(50))"));
    cn.Execute(QStringLiteral("INSERT INTO bench_lectura SELECT i, 'Descripcion del tipo de vehiculo ' || i FROM generate_series(1, 100000) i"));
    cn.Execute(QStringLiteral("ANALYZE bench_lectura"));
    // TA_QUENDAL as the schema writes it: codes of up to 4 characters (base 36 here, to have 100,000).
    cn.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    cn.Execute(QStringLiteral("DROP TABLE IF EXISTS bench_quendal"));
    cn.Execute(QStringLiteral("CREATE TABLE bench_quendal (codigo citext CONSTRAINT \"LARGO_codigo\" CHECK (length(codigo) <= 4) NOT NULL PRIMARY KEY, "
                              "descripcion citext CONSTRAINT \"LARGO_descripcion\" CHECK (length(descripcion) <= 50) NULL)"));
    cn.Execute(QStringLiteral("INSERT INTO bench_quendal SELECT substr(d, i / 46656 % 36 + 1, 1) || substr(d, i / 1296 % 36 + 1, 1) || "
                              "substr(d, i / 36 % 36 + 1, 1) || substr(d, i % 36 + 1, 1), 'Descripcion del tipo de vehiculo ' || i "
                              "FROM generate_series(1, 100000) i, (SELECT '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'::text AS d) digitos"));
    cn.Execute(QStringLiteral("ANALYZE bench_quendal"));
}

void LecturaAdo(benchmark::State& state, const char* consulta) {
    ado::Connection cn;
    cn.Open(Cadena());
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(QString::fromLatin1(consulta), cn);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

// The driver's own floor: bound columns and a row array of 1,000; the code column is an integer
// or a text of up to 4 characters.
void LecturaOdbcCruda(benchmark::State& state, const char* consulta, bool codigoDeTexto) {
    const banco::ConexionCruda conexion(QStringLiteral("DSN=%1;UID=postgres;PWD=postgres;").arg(Dsn()));
    constexpr SQLULEN Filas = 1000;
    std::vector<SQLINTEGER> codigos(Filas);
    std::vector<char> codigosTexto(Filas * 5 * 4);
    std::vector<SQLLEN> largosCodigo(Filas), largosTexto(Filas);
    std::vector<char> textos(Filas * 51 * 4);
    for (auto _ : state) {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, conexion.dbc, &st);
        SQLULEN leidas = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(Filas), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &leidas, 0);
        SQLExecDirect(st, (SQLCHAR*)consulta, SQL_NTS);
        if (codigoDeTexto) SQLBindCol(st, 1, SQL_C_CHAR, codigosTexto.data(), 5 * 4, largosCodigo.data());
        else SQLBindCol(st, 1, SQL_C_SLONG, codigos.data(), 0, largosCodigo.data());
        SQLBindCol(st, 2, SQL_C_CHAR, textos.data(), 51 * 4, largosTexto.data());
        size_t total = 0;
        while (SQL_SUCCEEDED(SQLFetch(st))) total += leidas;
        if (total == 0) state.SkipWithError("no rows");
        benchmark::DoNotOptimize(total);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
}

void LecturaLibpq(benchmark::State& state, const char* consulta) {
    const QByteArray conexion = QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=postgres").arg(qEnvironmentVariable("VELMORA_PG_PUERTO")).toUtf8();
    PGconn* pg = PQconnectdb(conexion.constData());
    for (auto _ : state) {
        PGresult* r = PQexec(pg, consulta);
        size_t bytes = 0;
        for (int i = 0, n = PQntuples(r); i < n; ++i) bytes += static_cast<size_t>(PQgetlength(r, i, 0) + PQgetlength(r, i, 1));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    PQfinish(pg);
}

}  // namespace

BENCHMARK_CAPTURE(LecturaAdo, cien_mil, Consulta)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaOdbcCruda, cien_mil, Consulta, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaLibpq, cien_mil, Consulta)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaAdo, quendal_cien_mil, ConsultaQuendal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaOdbcCruda, quendal_cien_mil, ConsultaQuendal, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaLibpq, quendal_cien_mil, ConsultaQuendal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaAdo, primeras_mil, Primeras)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LecturaOdbcCruda, primeras_mil, Primeras, false)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (Dsn().isEmpty()) {
        std::fprintf(stderr, "bench_odbc: sin servidor PostgreSQL (VELMORA_PG_DSN); ./scripts/bench lo inicia\n");
        return 0;
    }
    const QString copia = banco::FijarOpcionesOdbc();
    benchmark::AddCustomContext("opciones_psqlodbc", banco::OpcionesOdbc().toStdString());
    Preparar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!copia.isEmpty()) QFile::remove(copia);
    return 0;
}
