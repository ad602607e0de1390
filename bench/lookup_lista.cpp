// The list lookup window on 1,000 and 100,000 rows, in-process on the offscreen platform: from
// the rows fetched to the first paint, sorting by a column and one keystroke of the incremental
// search, each beside the same work done with a QStandardItemModel fed the same rows (load and
// sort) or beside one repaint of the list (search). Heap bytes per row are reported as counters.
#include "tools/CrearBase.h"
#include "bench/AplicacionBench.h"
#include "db/DB_Dll.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

using inicio::InstalarSesionEstadisticas;
using inicio::SesionDB;
using consultas::Lib_FrmCons3;

namespace {

struct Entorno {
    QTemporaryDir carpeta;
    DB_Dll sesion;
    DB_Dll estadisticas;

    Entorno() {
        qputenv("VELMORA_HOME", carpeta.path().toUtf8());
        velmoradb::OpcionesCrear opciones;
        opciones.servidor = QStringLiteral("(localdb)");
        opciones.base = QStringLiteral("DEMO");
        velmoradb::CrearBase(opciones);
        DB_Dll::InstalarPrincipal(&sesion);
        InstalarSesionEstadisticas(&estadisticas);
        sesion.gServidor = QStringLiteral("(localdb)");
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = QStringLiteral("DEMO");
        sesion.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
        sesion.gCnn().Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, SUSPENDIDO) "
            "SELECT substr('                         ' || i, -25, 25), 'ARTICULO ' || ((i * 7919) % 100003), '01', 0 FROM n"));
    }
};

Entorno& Base() {
    static Entorno& e = bench::Conservar(std::make_unique<Entorno>());
    return e;
}

QString Sentencia(int filas) {
    return QStringLiteral("SELECT TOP %1 DESCRIPCION, IDARTICULO, IdFamilia FROM MA_ARTICULOS").arg(filas);
}

size_t Heap() { return mallinfo2().uordblks; }

void Pintar(QWidget& w) {
    w.show();
    w.repaint();
    QApplication::processEvents();
}

// From rows already fetched to the first paint, in the same window: our model over the rows in
// place, or a QStandardItemModel filled with them. Building and destroying the window are left out.
template <typename Llenar>
void Medir(benchmark::State& state, Llenar llenar) {
    Base();
    const int filas = static_cast<int>(state.range(0));
    ado::Recordset rs;
    SesionDB().AbrirRecordset(Sentencia(filas), rs);
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Lib_FrmCons3>();
        std::unique_ptr<QStandardItemModel> estandar;
        const size_t antes = Heap();
        state.ResumeTiming();
        llenar(*v, rs, estandar);
        v->ListView1->setColumnWidth(0, 400);
        v->CalcularAncho();
        Pintar(*v);
        state.PauseTiming();
        bytes = double(Heap() - antes) / filas;
        v.reset();
        estandar.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_por_fila"] = bytes;
}

void ListaPropia(benchmark::State& state) {
    Medir(state, [](Lib_FrmCons3& v, ado::Recordset& rs, std::unique_ptr<QStandardItemModel>&) {
        v.Modelo->Cargar(rs.FilasEnMemoria(), {QStringLiteral("DESCRIPCION"), QStringLiteral("IDARTICULO"), QStringLiteral("IdFamilia")});
    });
}

void ListaEstandar(benchmark::State& state) {
    Medir(state, [](Lib_FrmCons3& v, ado::Recordset& rs, std::unique_ptr<QStandardItemModel>& modelo) {
        modelo = std::make_unique<QStandardItemModel>(rs.RecordCount(), 3);
        rs.MoveFirst();
        for (int f = 0; !rs.Eof(); rs.MoveNext(), ++f) {
            for (int c = 0; c < 3; ++c) modelo->setItem(f, c, new QStandardItem(rs.Fields(c).Value().toString().trimmed()));
        }
        v.ListView1->setModel(modelo.get());
    });
}

// The whole Load of the window: statement opened, columns, rows, widths and the first paint.
void CargaCompleta(benchmark::State& state) {
    Base();
    const int filas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Lib_FrmCons3 v;
        v.sql = Sentencia(filas);
        v.Form_Load();
        Pintar(v);
        if (v.Modelo->rowCount() != filas) state.SkipWithError("rows missing");
    }
}

void OrdenPropio(benchmark::State& state) {
    Base();
    Lib_FrmCons3 v;
    v.sql = Sentencia(100000);
    v.Form_Load();
    int vuelta = 0;
    for (auto _ : state) v.Modelo->sort(0, ++vuelta % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void OrdenEstandar(benchmark::State& state) {
    Base();
    ado::Recordset rs;
    SesionDB().AbrirRecordset(Sentencia(100000), rs);
    QStandardItemModel modelo(100000, 3);
    for (int f = 0; !rs.Eof(); rs.MoveNext(), ++f) {
        for (int c = 0; c < 3; ++c) modelo.setItem(f, c, new QStandardItem(rs.Fields(c).Value().toString().trimmed()));
    }
    int vuelta = 0;
    for (auto _ : state) modelo.sort(0, ++vuelta % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

Lib_FrmCons3& VentanaGrande() {
    static Lib_FrmCons3& v = [] () -> Lib_FrmCons3& {
        Lib_FrmCons3& nueva = bench::Conservar(std::make_unique<Lib_FrmCons3>());
        nueva.sql = Sentencia(100000);
        nueva.Form_Load();
        Pintar(nueva);
        return nueva;
    }();
    return v;
}

// One keystroke: a prefix that the last rows hold, so the whole list is looked through.
void TeclaDeBusqueda(benchmark::State& state) {
    Base();
    Lib_FrmCons3& v = VentanaGrande();
    int vuelta = 0;
    for (auto _ : state) {
        v.CmbSearch[0]->setEditText(++vuelta % 2 ? QStringLiteral("ARTICULO 9999") : QStringLiteral("ARTICULO 99998"));
        benchmark::DoNotOptimize(v.FilaActual());
    }
}

// The first keystroke after a load, which reads the column's text once for the ones after it.
void PrimeraTecla(benchmark::State& state) {
    Base();
    Lib_FrmCons3& v = VentanaGrande();
    ado::Recordset rs;
    SesionDB().AbrirRecordset(Sentencia(100000), rs);
    for (auto _ : state) {
        state.PauseTiming();
        v.Modelo->Cargar(rs.FilasEnMemoria(), v.Modelo->Encabezados());
        state.ResumeTiming();
        benchmark::DoNotOptimize(v.Busqueda(0, QStringLiteral("ARTICULO 9999")));
    }
}

void RepintadoDeLaLista(benchmark::State& state) {
    Base();
    Lib_FrmCons3& v = VentanaGrande();
    for (auto _ : state) v.ListView1->viewport()->repaint();
}

}  // namespace

BENCHMARK(ListaPropia)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaEstandar)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CargaCompleta)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OrdenPropio)->Unit(benchmark::kMillisecond);
BENCHMARK(OrdenEstandar)->Unit(benchmark::kMillisecond);
BENCHMARK(TeclaDeBusqueda)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraTecla)->Unit(benchmark::kMillisecond);
BENCHMARK(RepintadoDeLaLista)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::Ejecutar(argc, argv); }
