// The code check at scale: ExisteEnTabla (LTRIM(RTRIM(code)) = typed code) on 10,000 and 100,000
// articles beside a lookup by primary key through the same database object and call, and Enter on a code
// of a 9,999-row TA_QUENDAL until the window shows the record beside a primary-key read.
#include "ado/Connection.h"
#include "bench/AplicacionBench.h"
#include "tools/CrearBase.h"
#include "db/DB_Dll.h"
#include "shell/EstadoAplicacion.h"
#include "maintenance/FRMTA_QUENDAL.h"
#include "shell/Inicio.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"
#include "toolbar/UtilCx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using inicio::Estado;
using inicio::InstalarSesionEstadisticas;
using mantenimiento::FRMTA_QUENDAL;
using ayuda::Entorno;

namespace {

// The recursive CTE counts from 1 to articulos. substr(25 spaces || i, -25, 25) right-justifies i
// in 25 characters, so 5000 is stored as 21 spaces and then "5000". ClavePrimaria rebuilds that
// padded form with rightJustified(25).
void Llenar(DB_Dll& db, int articulos) {
    db.gCnn().Execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, SUSPENDIDO) "
                          "SELECT substr('                         ' || i, -25, 25), 'ARTICULO ' || i, '01', 0 FROM n")
                          .arg(articulos));
}

// CrearBase must run before OpenServerADODB, because the database is opened by the name it was
// just created under. That name is used as database, user and password alike.
void Abrir(DB_Dll& db, const QString& base) {
    velmoradb::OpcionesCrear opciones;
    opciones.servidor = QStringLiteral("(localdb)");
    opciones.base = base;
    velmoradb::CrearBase(opciones);
    db.gServidor = QStringLiteral("(localdb)");
    db.gDBName = db.gUsuario = db.gUserPassWord = base;
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
}

// carpeta is declared first, so it is built before the constructor sets VELMORA_HOME to its path.
// ventana is declared last, so it is destroyed before the sessions it may use.
struct Entorno {
    QTemporaryDir carpeta;
    DB_Dll diezMil;
    DB_Dll cienMil;
    DB_Dll estadisticas;
    std::unique_ptr<FRMTA_QUENDAL> ventana;

    Entorno() {
        qputenv("VELMORA_HOME", carpeta.path().toUtf8());
        // Only diezMil is installed as principal. cienMil is reached only through Base, by the two
        // existence benchmarks.
        DB_Dll::InstalarPrincipal(&diezMil);
        InstalarSesionEstadisticas(&estadisticas);
        Abrir(diezMil, QStringLiteral("DIEZMIL"));
        Abrir(cienMil, QStringLiteral("CIENMIL"));
        Llenar(diezMil, 10000);
        Llenar(cienMil, 100000);
        // This fills 9,999 codes padded to four characters, such as "   7" for 7, each with the
        // description "TIPO " and the number. EnterHastaElRegistro types "5000" and expects "TIPO
        // 5000".
        diezMil.gCnn().Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO TA_QUENDAL SELECT substr('    ' || i, -4, 4), 'TIPO ' || i FROM n"));
        // User name and password are set to the base name before the window is built and loaded.
        Estado().gNombreUsuario = Estado().gClaveUsuario = QStringLiteral("DIEZMIL");
        ventana = std::make_unique<FRMTA_QUENDAL>();
        ventana->Form_Load();
        ventana->show();
        // The window is made active and pending events are run, so focus and the window's state
        // are settled before the first keystroke is sent.
        QApplication::setActiveWindow(ventana.get());
        QApplication::processEvents();
    }
};

// The environment is built on first use, before any timed loop. It then stays alive through
// bench::Conservar, so all four benchmarks share one window and one set of databases.
Entorno& E() {
    static Entorno& e = bench::Conservar(std::make_unique<Entorno>());
    return e;
}

// Any argument other than 10000 selects cienMil. The registrations pass only 10000 and 100000.
DB_Dll& Base(int filas) { return filas == 10000 ? E().diezMil : E().cienMil; }

// A code in the middle of the table.
QString Codigo(int filas) { return QString::number(filas / 2); }

// The code is passed unpadded, such as "5000" for 10,000 rows or "50000" for 100,000 rows.
void ExisteEnTabla(benchmark::State& state) {
    const int filas = static_cast<int>(state.range(0));
    DB_Dll& db = Base(filas);
    for (auto _ : state) {
        if (!db.ExisteEnTabla(QStringLiteral("MA_ARTICULOS"), Codigo(filas), QStringLiteral("IDARTICULO"))) state.SkipWithError("not found");
    }
}

void ClavePrimaria(benchmark::State& state) {
    const int filas = static_cast<int>(state.range(0));
    DB_Dll& db = Base(filas);
    // The stored, padded code as a ready literal: the same object and statement shape, with the
    // key column compared as it is, which its primary key answers.
    const QString literal = DB_Dll::SQLValue(Codigo(filas).rightJustified(25));
    for (auto _ : state) {
        if (!db.ExisteEnTabla(QStringLiteral("MA_ARTICULOS"), literal, QStringLiteral("IDARTICULO"), nullptr, 0)) state.SkipWithError("not found");
    }
}

// sendEvent delivers both events synchronously. The window's handling of the key has therefore
// finished when Tecla returns, which lets the caller check the result at once.
void Tecla(QWidget* destino, Qt::Key tecla) {
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(destino, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(destino, &soltada);
}

// Only the Return keystroke is timed. The cancel, the focus change and the typed code reset the
// window to code entry on each iteration. The cancel after the loop leaves the shared window in
// code entry for the benchmarks that follow.
void EnterHastaElRegistro(benchmark::State& state) {
    Entorno& e = E();
    for (auto _ : state) {
        state.PauseTiming();
        e.ventana->UtilCx1_click(QStringLiteral("CANCELAR"));
        e.ventana->txtFields[0]->setFocus();
        e.ventana->txtFields[0]->setText(QStringLiteral("5000"));
        state.ResumeTiming();
        Tecla(e.ventana->txtFields[0], Qt::Key_Return);
        if (e.ventana->txtFields[1]->text() != QLatin1String("TIPO 5000")) state.SkipWithError("the record was not shown");
    }
    e.ventana->UtilCx1_click(QStringLiteral("CANCELAR"));
}

void LecturaPorClave(benchmark::State& state) {
    Entorno& e = E();
    for (auto _ : state) {
        ado::Recordset rs;
        // '5000' needs no padding, because the four-character stored form of 5000 is the number
        // itself. Fields(1) is the description the window shows.
        rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE codigo = '5000'"), e.diezMil.gCnn());
        benchmark::DoNotOptimize(rs.Fields(1).Value());
    }
}

}  // namespace

// Each Arg reaches Base and Codigo as state.range(0), so the only values allowed are 10000 and
// 100000.
BENCHMARK(ExisteEnTabla)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClavePrimaria)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EnterHastaElRegistro)->Unit(benchmark::kMicrosecond);
BENCHMARK(LecturaPorClave)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::Ejecutar(argc, argv); }
