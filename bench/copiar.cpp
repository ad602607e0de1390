// A local database of 1,000,000 access-log rows (integer Id, a 50-letter Maquina) copied to the
// private server by velmora-db copiar (database made, rows written in parameter arrays, every row
// read back and checked), against psql's \copy of the same rows from a file into the same table of
// a database made by velmora-db crear (its triggers included). The copy reports its time as a ratio
// to the \copy measured just before it.
#include "tools/CopiarBase.h"
#include "tools/CrearBase.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "ado/Resultado.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

// Number of rows in the local source table: the recursive statement in Preparar counts i from 1 up
// to it.
constexpr int Filas = 1000000;
const char* const SinServidor = "sin servidor PostgreSQL (VELMORA_PG_DSN, VELMORA_PG_PUERTO); ./scripts/bench lo inicia";

// The DSN names the server for velmora-db; the port is what psql connects to on 127.0.0.1. Unless
// both are set, main skips the preparation and each benchmark skips itself.
QString Dsn() { return qEnvironmentVariable("VELMORA_PG_DSN"); }
bool HayServidor() { return !Dsn().isEmpty() && !qEnvironmentVariableIsEmpty("VELMORA_PG_PUERTO"); }

// A function-local static, so the folder (the local database and the TSV file) lives until the
// program exits and is made on first use.
QTemporaryDir& Carpeta() {
    static QTemporaryDir carpeta;
    return carpeta;
}
QString Archivo() { return Carpeta().filePath(QStringLiteral("filas.tsv")); }

// Written by CopiaPsql and read by Copiar, which is registered after it. If CopiaPsql was skipped,
// this stays 0 and no ratio counter is reported.
double SegundosPsql = 0;

// -X skips the startup file and -q quiets output. ON_ERROR_STOP=1 turns a failing command into a
// nonzero exit status. Each command is passed as one -c, in order. Returns true only on a normal
// exit with status 0, waiting with no time limit.
bool Psql(const QStringList& ordenes) {
    QStringList argumentos{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("-p"), qEnvironmentVariable("VELMORA_PG_PUERTO"), QStringLiteral("-U"),
                           QStringLiteral("postgres"), QStringLiteral("-d"), QStringLiteral("banco_psql")};
    for (const QString& orden : ordenes) argumentos << QStringLiteral("-c") << orden;
    QProcess psql;
    psql.start(QStringLiteral("psql"), argumentos);
    return psql.waitForFinished(-1) && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
}

// The local source and the file of the same rows; the server database \copy writes into.
bool Preparar() {
    // Pointing VELMORA_HOME at the temporary folder makes the local database in that folder.
    qputenv("VELMORA_HOME", QFile::encodeName(Carpeta().path()));
    velmoradb::OpcionesCrear local;
    local.servidor = QStringLiteral("(localdb)");
    local.base = QStringLiteral("BANCO_COPIA");
    if (velmoradb::CrearBase(local) != 0) return false;
    ado::Connection cn;
    cn.Open(velmoradb::CadenaConexionLocal(local.base));
    // hex(zeroblob(25)) gives 50 zeros, which become x's, and the result is cut to 50 characters.
    // For i=7, "PC-7 " is 5 characters followed by 45 x's; for i=1000000, "PC-1000000 " is 11
    // characters followed by 39 x's.
    cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO Control_Acceso (Id, Maquina) SELECT i, substr('PC-' || i || ' ' || replace(hex(zeroblob(25)), '0', 'x'), 1, 50) FROM n")
                   .arg(Filas));
    QFile archivo(Archivo());
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    // Rows are read in blocks in Id order. Each block is written as tab-separated lines of Id and
    // Maquina, the text format \copy reads by default.
    cn.ExecuteEnBloques(QStringLiteral("SELECT Id, Maquina FROM Control_Acceso ORDER BY Id"), [&](const ado::Resultado& bloque) {
        QByteArray texto;
        for (size_t i = 0; i < bloque.filas(); ++i) {
            texto += QByteArray::number(ado::ValorDeCelda(bloque.fila(i)[0], bloque.columnas()[0]).toLongLong()) + '\t' +
                     ado::ValorDeCelda(bloque.fila(i)[1], bloque.columnas()[1]).toString().toUtf8() + '\n';
        }
        archivo.write(texto);
    });
    archivo.close();
    // The server database comes from the same CrearBase, so \copy fills a table made the same way
    // as the one Copiar writes to.
    velmoradb::OpcionesCrear servidor;
    servidor.servidor = Dsn();
    servidor.base = QStringLiteral("BANCO_PSQL");
    return velmoradb::CrearBase(servidor) == 0;
}

void CopiaPsql(benchmark::State& state) {
    if (!HayServidor()) return state.SkipWithError(SinServidor);
    for (auto _ : state) {
        // Emptying the table is left out of the measured time, so each \copy starts on an empty
        // table.
        state.PauseTiming();
        if (!Psql({QStringLiteral("TRUNCATE control_acceso")})) return state.SkipWithError("psql no pudo vaciar la tabla");
        state.ResumeTiming();
        // Timed with the wall clock around the whole psql process, so the process's own start-up
        // counts in the baseline.
        const auto inicio = std::chrono::steady_clock::now();
        if (!Psql({QStringLiteral("\\copy control_acceso (id, maquina) FROM '%1'").arg(Archivo())})) return state.SkipWithError("\\copy falló");
        SegundosPsql = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
}

void Copiar(benchmark::State& state) {
    if (!HayServidor()) return state.SkipWithError(SinServidor);
    velmoradb::OpcionesCopiar opciones;
    opciones.servidor = QStringLiteral("(localdb)");
    opciones.base = QStringLiteral("BANCO_COPIA");
    opciones.aServidor = Dsn();
    opciones.reemplazar = true;
    double segundos = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        if (velmoradb::CopiarBase(opciones) != 0) return state.SkipWithError("la copia falló");
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    // Copy time divided by \copy time. For example, 12 s against 8 s gives 1.5.
    if (SegundosPsql > 0) state.counters["razon_psql_copy"] = segundos / SegundosPsql;
}

}  // namespace

// Each runs once and reports wall time. The work happens in psql and the server, which this
// process's CPU time would leave out.
BENCHMARK(CopiaPsql)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(Copiar)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (HayServidor() && !Preparar()) {
        std::fprintf(stderr, "bench_copiar: no se pudieron preparar las bases\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
