// The list window's columns and search boxes from the open recordset, its rows and stock colours,
// its geometry, and the operator's column widths remembered per table.
#include "lookup/AnchosConsulta.h"
#include "lookup/CabeceraConsulta.h"
#include "platform/Carpetas.h"
#include "shell/Configuracion.h"
#include "ado/Constantes.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/Geometria.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "ado/Recordset.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <cmath>

using plataforma::ContieneSinMayusculas;
using plataforma::IgualesSinMayusculas;
using plataforma::Pixeles;
using plataforma::Twips;
using inicio::LeerConfiguracion;
using ayuda::Utilidades;

namespace consultas {

namespace {

// The window's arrangement, in twips: the margin around the controls, the buttons (the bottom
// frame's are as wide as each other but "&Marcar", which is as narrow as "N&uevo") and the gap
// between a search box and the next column.
constexpr int kMargen = 60;
constexpr int kAltoBoton = 375;
constexpr int kAnchoBoton = 1800;
constexpr int kAnchoBotonCorto = 1200;
constexpr int kHuecoCaja = 50;

// A list of one column of texts, for the pickers that fill the window themselves.
class FilasDeTexto final : public ado::FilasLeibles {
public:
    // Each row holds a single text; the column index is ignored, and the only column takes the
    // title as its name.
    FilasDeTexto(QString titulo, QStringList filas) : titulo_(std::move(titulo)), filas_(std::move(filas)) {}
    int Filas() const override { return static_cast<int>(filas_.size()); }
    int Columnas() const override { return 1; }
    QVariant Valor(int fila, int) const override { return filas_[fila]; }
    QString NombreColumna(int) const override { return titulo_; }

private:
    QString titulo_;
    QStringList filas_;
};

// The application folder with a trailing separator; it is where the per-table widths are read and
// saved.
QString CarpetaDeLaAplicacion() { return Utilidades().CarpetaConBarra(plataforma::CarpetaAplicacion()); }

// The usable width, in twips, of the screen the window is on, or of the primary screen. With no
// screen at all, 1 << 20 twips leaves the width practically unlimited.
int AnchoPantalla(const QWidget* ventana) {
    const QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return pantalla ? Twips(pantalla->availableGeometry().width()) : 1 << 20;
}

// A setting's colour number (red in the lowest byte) as a colour; invalid when blank.
QColor ColorDeNivel(const QVariant& nivel) {
    // For example, 255 yields pure red and 65280 pure green, since the lowest byte is red.
    const QString texto = Utilidades().ValorCampo(nivel).toString().trimmed();
    if (texto.isEmpty()) return QColor();
    const auto numero = static_cast<uint32_t>(Utilidades().ValorEntero(texto));
    return QColor(plataforma::RojoVB(numero), plataforma::VerdeVB(numero), plataforma::AzulVB(numero));
}

}  // namespace

// Builds, for each field of the open recordset, its header, its search box and a built width in
// letters. The headers reach the model only at the end, so after an error the model holds headers
// just for the fields read before it.
void Lib_FrmCons3::Encolumnar() {
    Modelo->FijarEncabezados({});
    anchosConstruidos_.clear();
    anchos_.clear();
    const bool deArticulos = ContieneSinMayusculas(sql, QStringLiteral("V_MA_ARTICULOS")) || ContieneSinMayusculas(sql, QStringLiteral("STK_MA_ARTICULOS"));
    QStringList encabezados;
    const int total = rs_->Fields().Count();
    for (int g = 0; g < total; ++g) {
        const auto resultado = plataforma::EjecutarPasos(
            {[&] {
                ado::Field& campo = rs_->Fields(g);
                int x = static_cast<int>(campo.DefinedSize());
                // Money and numeric fields get 12 letters whatever their defined size.
                if (campo.Type() == ado::adCurrency || campo.Type() == ado::adNumeric) x = 12;
                // A box made by an earlier load of this window is reused.
                if (g >= static_cast<int>(CmbSearch.size())) CmbSearch.push_back(CrearCaja(g));
                QComboBox* caja = CmbSearch[static_cast<size_t>(g)];
                caja->setProperty("Tag", campo.Name());
                caja->show();
                // The cap applies before the extra 10 below: a 100-character field shows 60
                // letters, or 70 when ValoresDefault is "@10".
                if (x >= 60) x = 60;
                QString encabezado = campo.Name();
                if (deArticulos) {
                    for (int n = 1; n <= 8; ++n) {
                        if (IgualesSinMayusculas(campo.Name(), QStringLiteral("PRECIO%1").arg(n))) {
                            // In an article statement, PRECIO1 to PRECIO8 are headed by the
                            // configured names NOM_PCLASE1 to NOM_PCLASE8, and the extra width for
                            // "@10" doesn't apply.
                            encabezado = LeerConfiguracion(QStringLiteral("NOM_PCLASE%1").arg(n)).trimmed();
                        }
                    }
                } else if (IgualesSinMayusculas(ValoresDefault, QStringLiteral("@10"))) {
                    x += 10;
                }
                encabezados << encabezado;
                anchosConstruidos_.push_back(AnchoLetras(x));
            }},
            [](const plataforma::ErrorEjecucion& e) {
                plataforma::MsgBox(e.Description, plataforma::estilo::vbOKOnly);
                return plataforma::Respuesta::Salir;
            });
        // The handler reports the error and answers Salir, so the remaining fields get no box,
        // header or width.
        if (!resultado.completo) break;
    }
    // Boxes of columns this statement no longer has are not shown.
    for (size_t i = static_cast<size_t>(total); i < CmbSearch.size(); ++i) {
        // Box 0 always stays visible; with no columns Ubicar stretches it across the panel.
        if (i > 0) CmbSearch[i]->hide();
    }
    OrdenarTabulacion();
    Modelo->FijarEncabezados(encabezados);
}

// Loads every row held in memory under the headers that Encolumnar set. Then come the built
// widths, the ticks and the stock colours.
void Lib_FrmCons3::Leer(int, int) {
    std::shared_ptr<const ado::FilasLeibles> filas = rs_->FilasEnMemoria();
    const QStringList encabezados = Modelo->Encabezados();
    Modelo->Cargar(filas, encabezados);
    // The widths come after Cargar because FijarAncho ignores any column beyond the model's column
    // count.
    for (size_t i = 0; i < anchosConstruidos_.size(); ++i) FijarAncho(static_cast<int>(i), anchosConstruidos_[i]);
    if (filas->Filas() == 0) return;

    const int columnaDevuelta = Modelo->ColumnaDe(CampoDevuelto);
    if (CheckBoxes && columnaDevuelta >= 0) {
        for (int f = 0; f < Modelo->rowCount(); ++f) {
            const QString clave = Utilidades().ValorCampo(Modelo->Valor(f, CampoDevuelto)).toString().trimmed();
            // A row is ticked when its trimmed key appears anywhere inside ValoresDefault,
            // ignoring case; this is a containment test, not a comparison against a list of keys.
            if (ContieneSinMayusculas(ValoresDefault, clave)) Modelo->Marcar(f, true);
        }
    }

    // Article rows take the colour of their stock level; a missing column leaves every row plain.
    // The levels are read, and a value that is no number reported, whether colours show or not.
    const int columnaPunto = Modelo->ColumnaDe(QStringLiteral("PUNTOPEDIDO"));
    const int columnaStock = Modelo->ColumnaDe(QStringLiteral("Stock"));
    if (!EsArticulos || columnaPunto < 0 || columnaStock < 0) return;
    const QColor niveles[] = {ColorDeNivel(StkNivel1), ColorDeNivel(StkNivel2), ColorDeNivel(StkNivel3), ColorDeNivel(StkNivel4)};
    // One colour per statement row; a row left at the default colour, including the rows after a
    // failed one, shows plain.
    std::vector<QColor> colores(static_cast<size_t>(filas->Filas()));
    const Utilidades u;
    for (int f = 0; f < filas->Filas(); ++f) {
        const auto fin = plataforma::EjecutarPasos(
            {[&] {
                const QString textoPunto = u.ValorCampo(filas->Valor(f, columnaPunto)).toString().trimmed();
                const QString textoStock = u.ValorCampo(filas->Valor(f, columnaStock)).toString().trimmed();
                bool okP = false, okS = false;
                // Both values are rounded to four decimals before comparing, so 2.00001 and
                // 2.00004 both become 2 and the row falls to level 3.
                const double p = std::round(textoPunto.toDouble(&okP) * 10000) / 10000;
                const double s = std::round(textoStock.toDouble(&okS) * 10000) / 10000;
                if (!okP || !okS) plataforma::Lanzar(plataforma::errores::TiposNoCoinciden);
                // For example, an order point of 0 with 5 in stock gives level 0, an order point
                // of 10 gives level 1 with 12 in stock and level 2 with 3, and stock equal to the
                // order point stays at level 3.
                int nivel = 3;
                if (p == 0 && s > 0) nivel = 0;
                else if (p > 0 && s > p) nivel = 1;
                else if (p > 0 && s < p) nivel = 2;
                colores[static_cast<size_t>(f)] = niveles[nivel];
            }},
            [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "FORM_LOAD"); });
        // A failed row stops the colouring; the rows after it stay plain.
        if (!fin.completo) break;
    }
    // The model's rows are in the statement's order until it sorts, which happens after reading.
    if (IgualesSinMayusculas(MuestraStock, QStringLiteral("SI")) && columnaDevuelta >= 0) Modelo->FijarColores(std::move(colores));
}

// Applies the widths saved for this table; each saved line is applied in turn, so a later line
// overrides an earlier one for the same columns.
void Lib_FrmCons3::AplicarAnchos() {
    if (IgualesSinMayusculas(TablaConsulta, QStringLiteral("Stk_ma_articulos"))) {
        // For Stk_ma_articulos, a read with no columns that finds nothing ends here. Otherwise
        // TablaConsulta is switched for good to VT_MA_ARTICULOS, which is the name GuardarAnchos
        // and the remembered layout then use.
        if (!LeerAnchosGuardados(CarpetaDeLaAplicacion(), TablaConsulta, 0)) return;
        TablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
    }
    const auto lineas = LeerAnchosGuardados(CarpetaDeLaAplicacion(), TablaConsulta, Modelo->columnCount());
    if (!lineas) return;
    for (const std::vector<int>& anchos : *lineas) {
        for (size_t i = 0; i < anchos.size(); ++i) FijarAncho(static_cast<int>(i), anchos[i]);
    }
    // Moves the search boxes to match the new column widths.
    Ubicar();
}

void Lib_FrmCons3::CalcularAncho() {
    std::vector<int> anchos;
    for (int i = 0; i < Modelo->columnCount(); ++i) anchos.push_back(Twips(ListView1->columnWidth(i)));
    // The displayed widths, in twips, give the scroll bar's range and the window's width for this
    // screen; the height is left as it is.
    const GeometriaLista g = CalcularGeometria(anchos, AnchoPantalla(this));
    HScroll1->setMaximum(g.barraMaximo);
    resize(Pixeles(g.ventana), height());
    Ubicar();
}

void Lib_FrmCons3::GuardarAnchos() {
    // Nothing is saved unless GrabarCfg is set or when no statement has loaded. A failed write
    // raises PermisoDenegado.
    if (!GrabarCfg || Modelo->columnCount() == 0) return;
    std::vector<int> anchos;
    for (int i = 0; i < Modelo->columnCount(); ++i) anchos.push_back(AnchoColumna(i));
    if (!GuardarAnchosTabla(CarpetaDeLaAplicacion(), TablaConsulta, anchos)) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
}

void Lib_FrmCons3::FijarAncho(int columna, int twips) {
    if (columna < 0 || columna >= Modelo->columnCount()) return;
    // The stored widths grow with zeros as needed, so a higher column can be set first.
    if (anchos_.size() <= static_cast<size_t>(columna)) anchos_.resize(static_cast<size_t>(columna) + 1, 0);
    anchos_[static_cast<size_t>(columna)] = twips;
    ListView1->setColumnWidth(columna, AnchoMostrado(columna, twips));
}

// Gives a column's width in twips as the operator last left it.
int Lib_FrmCons3::AnchoColumna(int columna) const {
    const int mostrado = ListView1->columnWidth(columna);
    const size_t c = static_cast<size_t>(columna);
    // While the column still shows exactly what FijarAncho computed, the stored twips come back as
    // they were set, so a pixel-to-twip round trip doesn't shift saved widths.
    if (c < anchos_.size() && mostrado == AnchoMostrado(columna, anchos_[c])) return anchos_[c];
    return Twips(std::max(0, mostrado - RellenoCelda(columna)));  // the operator dragged its border
}

// The horizontal padding the style adds to a cell: the width it needs for the letter "X" minus the
// letter's own advance. With a check box in column 0 that box counts too; for example, 30 px
// needed for an 8 px letter gives 22.
int Lib_FrmCons3::RellenoCelda(int columna) const {
    QStyleOptionViewItem celda;
    celda.initFrom(ListView1);
    celda.widget = ListView1;
    celda.font = ListView1->font();
    celda.fontMetrics = ListView1->fontMetrics();
    celda.features = QStyleOptionViewItem::HasDisplay;
    if (columna == 0 && Modelo->ConMarcas()) celda.features |= QStyleOptionViewItem::HasCheckIndicator;
    celda.text = QStringLiteral("X");
    const int necesario = ListView1->style()->sizeFromContents(QStyle::CT_ItemViewItem, &celda, QSize(), ListView1).width();
    return necesario - celda.fontMetrics.horizontalAdvance(celda.text);
}

// The pixels that show a given width in twips: the text plus the cell padding, widened to fit the
// column's search box and the header caption.
int Lib_FrmCons3::AnchoMostrado(int columna, int twips) const {
    const int texto = Pixeles(twips);
    int ancho = texto + RellenoCelda(columna);
    if (static_cast<size_t>(columna) < CmbSearch.size()) {
        // Its search box shows as many letters as the column does, in the box's own font.
        const QComboBox* caja = CmbSearch[static_cast<size_t>(columna)];
        const int x = std::max(1, ListView1->fontMetrics().horizontalAdvance(QLatin1Char('X')));
        // The letters fit in the text, rounded up: 100 px of text with an "X" of 9 px gives (100 +
        // 8) / 9 = 12 letters.
        const int letras = (texto + x - 1) / x;
        const QLineEdit* edicion = caja->lineEdit();
        const QFontMetrics medidas = edicion->fontMetrics();
        // The text box's own margins (its least width holds one widest letter) and the cursor.
        const int margenes = edicion->minimumSizeHint().width() - medidas.maxWidth() + 1;
        QStyleOptionComboBox opcion;
        opcion.initFrom(caja);
        opcion.editable = true;
        opcion.frame = caja->hasFrame();
        opcion.rect = QRect(0, 0, 1000, caja->sizeHint().height());
        const QRect campo = caja->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, caja);
        // The box's frame and arrow are the difference between the whole control and its edit
        // field. Only that difference is used, so the rect's width doesn't matter.
        const int anchoCaja = letras * medidas.horizontalAdvance(QLatin1Char('X')) + margenes + opcion.rect.width() - campo.width();
        // The gap kept between a box and the next column is added back so the box still fits once
        // Ubicar subtracts it.
        ancho = std::max(ancho, anchoCaja + Pixeles(kHuecoCaja));
    }
    return std::max(ancho, Cabecera->AnchoCaption(columna));
}

// Fills the list with one column of given texts across the whole viewport. There must be at least
// one search box, since box 0 takes the title as its tag.
void Lib_FrmCons3::LlenarLista(const QString& titulo, const QStringList& filas) {
    Modelo->Cargar(std::make_shared<FilasDeTexto>(titulo, filas), {titulo});
    ListView1->setColumnWidth(0, std::max(1, ListView1->viewport()->width()));
    CmbSearch[0]->setProperty("Tag", titulo);
    Ubicar();
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    Ubicar();
}

// The window's arrangement: the title and "N&uevo" on top, the panel with the search boxes and
// the list below, the buttons in the bottom frame; the boxes sit over their columns.
int Lib_FrmCons3::AnchoMinimoVentana() const {
    // "&Cancelar" is centred: the window is twice what lies left of it, plus the button itself.
    const int izquierda = Pixeles(kMargen) + Pixeles(kAnchoBoton) + Pixeles(kMargen) + Pixeles(kAnchoBotonCorto) + Pixeles(kMargen);
    // With the constants this is 2 × (60 + 1800 + 60 + 1200 + 60) + 1800 = 8160 twips, each term
    // converted to pixels on its own.
    return 2 * izquierda + Pixeles(kAnchoBoton);
}

int Lib_FrmCons3::AltoMinimoVentana() const {
    const int alturaBoton = Pixeles(kAltoBoton);
    const int alturaCaja = CmbSearch.empty() ? 0 : CmbSearch[0]->sizeHint().height();
    const int lista = 2 * ListView1->frameWidth() + Cabecera->sizeHint().height() + ListView1->verticalHeader()->defaultSectionSize();
    // The title row, the bottom frame, the two 2-pixel gaps and the search boxes as Ubicar places
    // them, plus a list with its frame, header and a single row.
    return (alturaBoton + 4) + (alturaBoton + 12) + 2 + alturaCaja + 2 + lista;
}

void Lib_FrmCons3::Ubicar() {
    const int ancho = width();
    const int margen = Pixeles(kMargen);
    const int alturaBoton = Pixeles(kAltoBoton);
    const int alturaTitulo = alturaBoton + 4;
    const int alturaMarco = alturaBoton + 12;
    const int alturaCaja = CmbSearch.empty() ? 0 : CmbSearch[0]->sizeHint().height();
    // The panel takes whatever height the title row and the bottom frame leave, and is 120 twips,
    // two margins, narrower than the window.
    const int panelAlto = std::max(0, height() - alturaTitulo - alturaMarco - 2);
    const int panelAncho = std::max(0, ancho - Pixeles(120));

    CmdNuevo->setGeometry(ancho - margen - Pixeles(kAnchoBotonCorto), 2, Pixeles(kAnchoBotonCorto), alturaBoton);
    Label1->setGeometry(margen, 2, std::max(0, panelAncho - Pixeles(kAnchoBotonCorto) - margen), alturaBoton);
    picFields->setGeometry(margen, alturaTitulo, panelAncho, panelAlto);
    ListView1->setGeometry(0, alturaCaja + 2, panelAncho, std::max(0, panelAlto - alturaCaja - 2));
    // The scroll bar lies along the bottom edge of the panel.
    HScroll1->setGeometry(margen, alturaTitulo + panelAlto - HScroll1->sizeHint().height(), panelAncho, HScroll1->sizeHint().height());

    const int inicio = ListView1->frameWidth();
    const int columnas = Modelo->columnCount();
    for (int i = 0; i < columnas && i < static_cast<int>(CmbSearch.size()); ++i) {
        // The column's viewport position follows horizontal scrolling and moved sections, so each
        // box stays over its column.
        const int izquierda = inicio + ListView1->columnViewportPosition(i);
        CmbSearch[static_cast<size_t>(i)]->setGeometry(izquierda, 0, std::max(0, ListView1->columnWidth(i) - Pixeles(kHuecoCaja)), alturaCaja);
    }
    // With no columns, the lone box spans the panel inside the list's frame.
    if (columnas == 0 && !CmbSearch.empty()) CmbSearch[0]->setGeometry(inicio, 0, std::max(0, panelAncho - 2 * inicio), alturaCaja);

    Frame1->setGeometry(0, height() - alturaMarco, ancho, alturaMarco);
    const int anchoBoton = Pixeles(kAnchoBoton);
    // The frame is 12 pixels taller than a button, so the buttons sit 6 pixels down, centred.
    const int y = (alturaMarco - alturaBoton) / 2;
    CmdAceptar->setGeometry(margen, y, anchoBoton, alturaBoton);
    CmdTodos->setGeometry(margen + anchoBoton + margen, y, Pixeles(kAnchoBotonCorto), alturaBoton);
    CmdCancelar->setGeometry((ancho - anchoBoton) / 2, y, anchoBoton, alturaBoton);
    CmdNueva->setGeometry(ancho - margen - anchoBoton, y, anchoBoton, alturaBoton);
}

}  // namespace consultas
