// The window's two paths an operator waits for, on the demo database, in-process on the
// offscreen platform: Enter on an existing code until its record is shown in detail editing,
// and F2 on a changed description until the window is back in code entry. The baseline is the
// one-row read of that record straight through the ado layer on the same connection.
#include "ado/Connection.h"
#include "tools/CrearBase.h"
#include "bench/AplicacionBench.h"
#include "db/DB_Dll.h"
#include "platform/Dialogos.h"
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

#include <cstdio>
#include <memory>

using inicio::Estado;
using inicio::InstalarSesionEstadisticas;
using mantenimiento::FRMTA_QUENDAL;
using ayuda::Entorno;

namespace {

// opciones.demo fills the demo data. The benchmarks rely on code 7 existing there with the
// description "FURGON".
struct Entorno {
    QTemporaryDir carpeta;
    DB_Dll sesion;
    DB_Dll estadisticas;
    std::unique_ptr<FRMTA_QUENDAL> ventana;

    Entorno() {
        qputenv("VELMORA_HOME", carpeta.path().toUtf8());
        velmoradb::OpcionesCrear opciones;
        opciones.servidor = QStringLiteral("(localdb)");
        opciones.base = QStringLiteral("DEMO");
        opciones.demo = true;
        velmoradb::CrearBase(opciones);
        DB_Dll::InstalarPrincipal(&sesion);
        InstalarSesionEstadisticas(&estadisticas);
        sesion.gServidor = QStringLiteral("(localdb)");
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = QStringLiteral("DEMO");
        sesion.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
        Estado().gNombreUsuario = Estado().gClaveUsuario = QStringLiteral("DEMO");
        ventana = std::make_unique<FRMTA_QUENDAL>();
        ventana->Form_Load();
        ventana->show();
        // The window is activated and pending events are processed, so the focus set by Codigo
        // holds and key events reach the window before timing starts.
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana.get());
        QApplication::processEvents();
    }

    // Keys go to whichever widget holds focus after the previous step, falling back to the window
    // itself. This makes F2 land wherever the window moved focus after Return.
    void Tecla(Qt::Key tecla) {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(destino, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier);
        QApplication::sendEvent(destino, &soltada);
    }
    // Focus is set before the text, so the following Return goes to the code box that holds the
    // text.
    void Codigo(const QString& codigo) {
        ventana->txtFields[0]->setFocus();
        ventana->txtFields[0]->setText(codigo);
    }
};

Entorno& Ventana() {
    static Entorno& e = bench::Conservar(std::make_unique<Entorno>());
    return e;
}

void LecturaDirecta(benchmark::State& state) {
    Entorno& e = Ventana();
    for (auto _ : state) {
        ado::Recordset rs;
        // '   7' is code 7 padded to four characters, the stored form that the window finds when
        // "7" is typed.
        rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE codigo = '   7'"), e.sesion.gCnn());
        benchmark::DoNotOptimize(rs.Fields(1).Value());
    }
}

void EnterHastaElRegistro(benchmark::State& state) {
    Entorno& e = Ventana();
    for (auto _ : state) {
        state.PauseTiming();
        // Cancelling returns the window to code entry, so every iteration starts from the same
        // state whatever the previous one left.
        e.ventana->UtilCx1_click(QStringLiteral("CANCELAR"));  // back to code entry
        e.Codigo(QStringLiteral("7"));
        state.ResumeTiming();
        e.Tecla(Qt::Key_Return);
        if (e.ventana->txtFields[1]->text() != QLatin1String("FURGON")) state.SkipWithError("the record was not shown");
    }
    e.ventana->UtilCx1_click(QStringLiteral("CANCELAR"));
}

// Registration runs this after EnterHastaElRegistro. Each save changes the description, so running
// it first would make that benchmark's check for "FURGON" fail.
void GrabarHastaEntradaDeCodigo(benchmark::State& state) {
    Entorno& e = Ventana();
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.Codigo(QStringLiteral("7"));
        e.Tecla(Qt::Key_Return);
        // ++vuelta % 2 alternates between "FURGON 1" and "FURGON 0". Every F2 therefore saves a
        // description that differs from the stored one.
        e.ventana->txtFields[1]->setText(QStringLiteral("FURGON %1").arg(++vuelta % 2));
        state.ResumeTiming();
        e.Tecla(Qt::Key_F2);
        // NuevoEnabled being true is taken as the sign that the save finished and the window
        // returned to code entry.
        if (!e.ventana->UtilCx1->NuevoEnabled()) state.SkipWithError("the window did not return to code entry");
    }
}

}  // namespace

// Each benchmark runs five times, and only the aggregates across those runs are reported.
BENCHMARK(LecturaDirecta)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EnterHastaElRegistro)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GrabarHastaEntradaDeCodigo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return bench::Ejecutar(argc, argv); }
