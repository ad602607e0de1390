// The list window's arrangement as the operator leaves it, and as the next opening of the same
// lookup by the same operator finds it: the columns where they were dragged, the rows sorted as
// they were, and the window where it was and as large, when that still makes sense here.
#include "lookup/CabeceraConsulta.h"
#include "platform/Carpetas.h"
#include "shell/EstadoAplicacion.h"
#include "platform/Geometria.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MemoriaConsulta.h"
#include "lookup/ModeloConsulta.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

using plataforma::Pixeles;
using plataforma::Twips;
using inicio::Estado;
using ayuda::Utilidades;

namespace consultas {

namespace {

QString CarpetaDeLaAplicacion() { return Utilidades().CarpetaConBarra(plataforma::CarpetaAplicacion()); }

bool MismasColumnas(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!plataforma::IgualesSinMayusculas(a[i], b[i])) return false;
    }
    return true;
}

// The window's corner, where its title starts, lies on a screen of today: a screen since
// removed would leave the window out of reach.
bool EnAlgunaPantalla(const QPoint& esquina) {
    const auto pantallas = QGuiApplication::screens();
    return std::any_of(pantallas.begin(), pantallas.end(), [&](const QScreen* p) { return p->availableGeometry().contains(esquina); });
}

}  // namespace

QStringList Lib_FrmCons3::NombresColumnas() const {
    QStringList nombres;
    for (int i = 0; i < Modelo->columnCount() && i < static_cast<int>(CmbSearch.size()); ++i) {
        nombres << CmbSearch[static_cast<size_t>(i)]->property("Tag").toString();
    }
    return nombres;
}

std::vector<int> Lib_FrmCons3::OrdenColumnas() const {
    std::vector<int> orden;
    for (int v = 0; v < Modelo->columnCount(); ++v) orden.push_back(Cabecera->logicalIndex(v));
    return orden;
}

bool Lib_FrmCons3::OrdenarColumnas(const std::vector<int>& orden) {
    const int n = Modelo->columnCount();
    if (static_cast<int>(orden.size()) != n) return false;
    std::vector<bool> vista(static_cast<size_t>(n), false);
    for (const int c : orden) {
        if (c < 0 || c >= n || vista[static_cast<size_t>(c)]) return false;
        vista[static_cast<size_t>(c)] = true;
    }
    for (int v = 0; v < n; ++v) Cabecera->moveSection(Cabecera->visualIndex(orden[static_cast<size_t>(v)]), v);
    return true;
}

void Lib_FrmCons3::RecordarDisposicion() const {
    // The pickers and a statement that never loaded have nothing of a lookup to remember.
    if (TablaConsulta.trimmed().isEmpty() || Modelo->columnCount() == 0) return;
    MemoriaConsulta m;
    m.tabla = TablaConsulta;
    m.usuario = Estado().gNombreUsuario;
    m.columnas = NombresColumnas();
    m.posiciones = OrdenColumnas();
    const int ordenada = Cabecera->isSortIndicatorShown() ? Cabecera->sortIndicatorSection() : -1;
    if (ordenada >= 0 && ordenada < Modelo->columnCount()) {
        m.columnaOrdenada = ordenada;
        m.descendente = ordenLista_ == Qt::DescendingOrder;
    }
    m.ventana = QRect(Twips(pos().x()), Twips(pos().y()), Twips(width()), Twips(height()));
    // Remembering is a convenience: a folder that takes no file costs the operator nothing.
    GuardarMemoriaConsulta(CarpetaDeLaAplicacion(), m);
}

void Lib_FrmCons3::RestaurarDisposicion() {
    const auto m = LeerMemoriaConsulta(CarpetaDeLaAplicacion(), TablaConsulta, Estado().gNombreUsuario);
    if (!m) return;
    // The order and the sort belong to these very columns; a statement that changed drops them.
    if (MismasColumnas(m->columnas, NombresColumnas())) {
        if (!m->posiciones.empty()) OrdenarColumnas(m->posiciones);
        if (m->columnaOrdenada >= 0) {
            ordenLista_ = m->descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
            Modelo->sort(m->columnaOrdenada, ordenLista_);
            Cabecera->MostrarOrden(m->columnaOrdenada, ordenLista_);
        }
    }
    if (!m->ventana) return;
    const QSize tamano(Pixeles(m->ventana->width()), Pixeles(m->ventana->height()));
    // Narrower or lower than its buttons need, the size the widths gave stands.
    if (tamano.width() >= AnchoMinimoVentana() && tamano.height() >= AltoMinimoVentana()) resize(tamano);
    const QPoint esquina(Pixeles(m->ventana->x()), Pixeles(m->ventana->y()));
    if (EnAlgunaPantalla(esquina)) move(esquina);
}

}  // namespace consultas
