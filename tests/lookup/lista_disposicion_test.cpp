// The list lookup reopens as the operator left it: the columns where they were dragged, the rows
// sorted as they were, the window where it was and as large. What no longer fits is left out,
// and a file that is damaged or belongs to another lookup or operator changes nothing.
#include "tests/lookup/BaseConsultas.h"
#include "lookup/CabeceraConsulta.h"
#include "shell/EstadoAplicacion.h"
#include "platform/Geometria.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using plataforma::Twips;
using inicio::Estado;
using consultas::Lib_FrmCons3;

namespace {

const QString kTipos = QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY descripcion");
const QString kArchivo = QStringLiteral("CONSULTASMEMORIA.CVX");
const QByteArray kFirma = "#CONSULTASMEMORIA 1\r\n";

// A block as the window writes it: codigo dragged first, sorted by it descending, the window at
// `ventana` (pixels).
QByteArray Bloque(const QByteArray& tabla, const QByteArray& usuario, const QRect& ventana, const QByteArray& columnas = "descripcion|codigo") {
    return "[" + tabla + "|" + usuario + "]\r\ncolumnas=" + columnas + "\r\nposiciones=1|0\r\nordenada=1|descendente\r\nventana=" +
           QByteArray::number(Twips(ventana.x())) + "|" + QByteArray::number(Twips(ventana.y())) + "|" +
           QByteArray::number(Twips(ventana.width())) + "|" + QByteArray::number(Twips(ventana.height())) + "\r\n";
}

class ListaDisposicion : public BaseConsultas {
protected:
    ListaDisposicion() {
        Estado().gNombreUsuario = QStringLiteral("DEMO");
        Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('9999', 'NUEVES')"));
        // Where and how large the window opens when nothing is remembered.
        auto v = AbrirLista(kTipos);
        QApplication::processEvents();
        defecto = QRect(v->pos(), v->size());
    }
    // A place and size the window can take here, unlike the one it opens with.
    QRect Otra(const Lib_FrmCons3& v) const {
        return QRect(defecto.topLeft() + QPoint(17, 23), QSize(v.AnchoMinimoVentana() + 41, v.AltoMinimoVentana() + 137));
    }

    struct Visto {
        std::vector<int> orden;
        int ordenada;
        Qt::SortOrder sentido;
        QString primero;  // codigo of the first row shown
        QPoint lugar;
        QSize tamano;
    };
    static Visto Ver(const Lib_FrmCons3& v) {
        QApplication::processEvents();
        return {v.OrdenColumnas(), v.Cabecera->sortIndicatorSection(), v.Cabecera->sortIndicatorOrder(), v.Modelo->Texto(0, 1), v.pos(), v.size()};
    }
    void EsperarDefecto(const Visto& visto, const char* que) const {
        SCOPED_TRACE(que);
        EXPECT_EQ(visto.orden, (std::vector<int>{0, 1}));
        EXPECT_EQ(visto.ordenada, -1);
        EXPECT_EQ(visto.lugar, defecto.topLeft());
        EXPECT_EQ(visto.tamano, defecto.size());
    }

    QRect defecto;
};

TEST_F(ListaDisposicion, AlReabrirseQuedaComoLaDejoElOperador) {
    QRect dejada;
    {
        auto v = AbrirLista(kTipos);
        EXPECT_TRUE(v->Cabecera->sectionsMovable());
        v->Cabecera->moveSection(1, 0);  // where a drag of the codigo header to the left ends
        QHeaderView* cabecera = v->Cabecera;
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(1) + 5, 5));
        dejada = Otra(*v);
        v->resize(dejada.size());
        v->move(dejada.topLeft());
        QApplication::processEvents();
        v->Form_Unload();
    }
    auto v = AbrirLista(kTipos);
    const Visto visto = Ver(*v);
    EXPECT_EQ(visto.orden, (std::vector<int>{1, 0}));
    EXPECT_EQ(visto.ordenada, 1);
    EXPECT_EQ(visto.sentido, Qt::DescendingOrder);
    EXPECT_EQ(visto.primero, QStringLiteral("9999"));
    EXPECT_EQ(visto.lugar, dejada.topLeft());
    EXPECT_EQ(visto.tamano, dejada.size());
    // The next click goes on from the remembered direction.
    QHeaderView* cabecera = v->Cabecera;
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(v->Modelo->Texto(0, 1), QStringLiteral("1"));

    // The boxes stay above their columns, and Tab follows the columns as shown.
    EXPECT_LT(v->CmbSearch[1]->x(), v->CmbSearch[0]->x());
    EXPECT_EQ(v->CmbSearch[1]->x(), v->ListView1->frameWidth() + v->ListView1->columnViewportPosition(1));
    v->CmbSearch[1]->setFocus();
    Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(v->CmbSearch[0]->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == v->CmbSearch[0]);

    // A new query of the same columns leaves them where they are.
    v->CmbSearch[0]->setEditText(QStringLiteral("C"));
    v->CmbSearch[0]->setFocus();
    Pulsar(Qt::Key_F5);
    EXPECT_EQ(v->OrdenColumnas(), (std::vector<int>{1, 0}));
}

TEST_F(ListaDisposicion, SeRecuerdaAlCerrarseDeCualquierModo) {
    const std::pair<const char*, std::function<void(QDialog&)>> cierres[] = {
        {"Esc", [](QDialog&) { Pulsar(Qt::Key_Escape); }},
        {"Aceptar", [](QDialog& d) { QTest::mouseClick(static_cast<Lib_FrmCons3&>(d).CmdAceptar, Qt::LeftButton); }},
    };
    for (const auto& [nombre, cierre] : cierres) {
        SCOPED_TRACE(nombre);
        QFile::remove(carpeta.archivo(kArchivo));
        AlMostrar([&](QDialog& d) {
            static_cast<Lib_FrmCons3&>(d).Cabecera->moveSection(1, 0);
            cierre(d);
        });
        QString clave, busqueda, donde, opcional, valores;
        bool arbol = false;
        Consulta().ConsultaSearch(QStringLiteral("select descripcion, codigo from TA_QUENDAL order by descripcion"), nullptr, clave, busqueda,
                                  donde, opcional, arbol, valores);
        auto v = AbrirLista(kTipos);
        EXPECT_EQ(v->OrdenColumnas(), (std::vector<int>{1, 0}));
    }
}

TEST_F(ListaDisposicion, LoQueYaNoCabeNoSeAplica) {
    auto medida = AbrirLista(kTipos);
    const QRect otra = Otra(*medida);
    const int angosto = medida->AnchoMinimoVentana() - 1;
    const int bajo = medida->AltoMinimoVentana() - 1;
    medida.reset();
    struct Caso {
        const char* que;
        QRect ventana;
        QByteArray columnas;
        bool ordenAplicado, lugarAplicado, tamanoAplicado;
    };
    const Caso casos[] = {
        {"un lugar fuera de toda pantalla", QRect(QPoint(100000, 100000), otra.size()), "descripcion|codigo", true, false, true},
        {"más angosta que sus botones", QRect(otra.topLeft(), QSize(angosto, otra.height())), "descripcion|codigo", true, true, false},
        {"más baja que sus botones", QRect(otra.topLeft(), QSize(otra.width(), bajo)), "descripcion|codigo", true, true, false},
        {"otras columnas en la sentencia", otra, "codigo|descripcion", false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carpeta.escribir(kArchivo, kFirma + Bloque("TA_QUENDAL", "DEMO", c.ventana, c.columnas));
        auto v = AbrirLista(kTipos);
        const Visto visto = Ver(*v);
        EXPECT_EQ(visto.orden, c.ordenAplicado ? (std::vector<int>{1, 0}) : (std::vector<int>{0, 1}));
        EXPECT_EQ(visto.ordenada, c.ordenAplicado ? 1 : -1);
        if (c.lugarAplicado) {
            EXPECT_EQ(visto.lugar, c.ventana.topLeft());
        } else {
            // Placed as any new window of its size: on the screen.
            EXPECT_TRUE(v->screen()->availableGeometry().contains(visto.lugar));
        }
        EXPECT_EQ(visto.tamano, c.tamanoAplicado ? c.ventana.size() : defecto.size());
    }
}

TEST_F(ListaDisposicion, UnArchivoDanadoOAjenoNoCambiaNadaNiMuestraCajas) {
    auto medida = AbrirLista(kTipos);
    const QRect otra = Otra(*medida);
    medida.reset();
    const QByteArray propio = Bloque("TA_QUENDAL", "DEMO", otra);
    QByteArray binario = kFirma + propio;
    binario[binario.size() / 2] = '\0';
    const std::pair<const char*, QByteArray> casos[] = {
        {"de otra consulta", kFirma + Bloque("TA_OTRA", "DEMO", otra)},
        {"de otro operador", kFirma + Bloque("TA_QUENDAL", "MARTA", otra)},
        {"sin la primera línea", propio},
        {"basura", "\x7f" "ELF garbage\r\n[[[|\r\nventana=1|2\r\n"},
        {"binario", binario},
        {"no UTF-8", kFirma + QByteArray(propio).replace("descripcion", "descripci\xf3n")},
        {"enorme", kFirma + Bloque("TA_QUENDAL", "DEMO", otra) + QByteArray(300 * 1024, '\n')},
        {"un valor dañado", kFirma + Bloque("TA_QUENDAL", "DEMO", otra) + "posiciones=0|0\r\n"},
        {"una clave desconocida", kFirma + Bloque("TA_QUENDAL", "DEMO", otra) + "color=rojo\r\n"},
    };
    for (const auto& [que, contenido] : casos) {
        carpeta.escribir(kArchivo, contenido);
        EsperarDefecto(Ver(*AbrirLista(kTipos)), que);
    }
    for (const auto clase : CarpetaDePrueba::NoArchivos) {
        QFile::remove(carpeta.archivo(kArchivo));
        carpeta.crearNoArchivo(kArchivo, clase);
        auto v = AbrirLista(kTipos);
        EsperarDefecto(Ver(*v), "no es un archivo");
        v->Form_Unload();  // and nothing is written over it
    }
}

TEST_F(ListaDisposicion, GuardarConservaLasDemasConsultasYOperadores) {
    auto medida = AbrirLista(kTipos);
    const QRect otra = Otra(*medida);
    medida.reset();
    const QByteArray ajenos = Bloque("TA_OTRA", "DEMO", otra) + Bloque("TA_QUENDAL", "MARTA", otra);
    carpeta.escribir(kArchivo, kFirma + ajenos);
    auto v = AbrirLista(kTipos);
    v->Cabecera->moveSection(1, 0);
    v->Form_Unload();
    const QByteArray escrito = carpeta.leer(kArchivo);
    EXPECT_TRUE(escrito.startsWith(kFirma + ajenos)) << escrito.toStdString();
    EXPECT_EQ(escrito.count("[TA_QUENDAL|DEMO]"), 1);

    // MARTA finds the lookup as she left it, DEMO as he did.
    Estado().gNombreUsuario = QStringLiteral("marta");
    EXPECT_EQ(Ver(*AbrirLista(kTipos)).lugar, otra.topLeft());
    Estado().gNombreUsuario = QStringLiteral("DEMO");
    const Visto demo = Ver(*AbrirLista(kTipos));
    EXPECT_EQ(demo.orden, (std::vector<int>{1, 0}));
    EXPECT_EQ(demo.lugar, defecto.topLeft());

    // A damaged file is replaced by the next saving.
    carpeta.escribir(kArchivo, "basura");
    auto w = AbrirLista(kTipos);
    w->Cabecera->moveSection(1, 0);
    w->Form_Unload();
    EXPECT_EQ(AbrirLista(kTipos)->OrdenColumnas(), (std::vector<int>{1, 0}));
}

}  // namespace
