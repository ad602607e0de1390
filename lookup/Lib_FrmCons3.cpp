// The list lookup window: load, searches, keys, accept and cancel. Columns, rows and widths are
// in Lib_FrmCons3_columnas.cpp.
#include "lookup/Lib_FrmCons3.h"

#include "platform/Apariencia.h"
#include "platform/BotonesTeclado.h"
#include "lookup/CabeceraConsulta.h"
#include "db/DB_Dll.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/Geometria.h"
#include "shell/Lanzamiento.h"
#include "lookup/ModeloConsulta.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"
#include "platform/Teclas.h"
#include "platform/Texto.h"
#include "platform/UltimoRecurso.h"
#include "helper/Utilidades.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

using plataforma::BuscarSinMayusculas;
using plataforma::ContieneSinMayusculas;
using plataforma::IgualesSinMayusculas;
using plataforma::Pixeles;
using inicio::EjecutarPrograma;
using inicio::SesionDB;
using inicio::SesionEstadisticas;
using ayuda::Utilidades;
namespace tecla = plataforma::tecla;

namespace consultas {

namespace {

// The suite's maintenance programs that "N&uevo" starts, by the table looked up.
struct ProgramaMantenimiento {
    const char* tabla;
    const char* programa;
    const char* parametro;  // nullptr: the table's own name
};
// The first entry whose table matches wins. Any other table starts kProgramaGeneral with the
// table's name as its parameter; an entry's "" passes an empty parameter.
constexpr ProgramaMantenimiento kProgramas[] = {
    {"VT_CLIENTES", "ABMCLIENTES", "1"},
    {"VT_PROVEEDORES", "ABMCLIENTES", "0"},
    {"V_TA_Tecnicos", "ABMTECNICOS", ""},
    {"V_TA_VENDEDORES", "ABMVENDEDORES", ""},
    {"V_MA_ARTICULOS", "ABMARTICULOS", ""},
    {"VT_MA_ARTICULOS", "ABMARTICULOS", ""},
};
constexpr const char* kProgramaGeneral = "ABMTABLAS";

}  // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget* padre) : VentanaConsulta(padre) {
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    // Initial size of 9000 by 6000 twips, in pixels.
    resize(Pixeles(9000), Pixeles(6000));

    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    Label1->setFont(titulo);
    CmdNuevo = plataforma::CrearBoton(this, "CmdNuevo", QStringLiteral("N&uevo"));

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    ListView1 = new QTableView(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    Cabecera = new CabeceraConsulta(ListView1);
    ListView1->setHorizontalHeader(Cabecera);
    // Set after setHorizontalHeader, because the table view turns the arrow off when it takes a
    // header. -1 shows no arrow.
    Cabecera->MostrarOrden(-1, Qt::AscendingOrder);
    Modelo = new ModeloConsulta(this);
    ListView1->setModel(Modelo);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // label editing refused
    ListView1->setShowGrid(false);
    ListView1->setWordWrap(false);
    // Tab leaves the list for the next control, as in any list of a dialog, instead of moving
    // its current cell (and with it the selected row).
    ListView1->setTabKeyNavigation(false);
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->setFont(plataforma::FuenteAplicacion(10, true));
    // Rows have a fixed height of the list font's line height plus 4 pixels.
    ListView1->verticalHeader()->setDefaultSectionSize(ListView1->fontMetrics().height() + 4);
    // Box 0 exists from construction, so CmbSearch is never empty when its index is clamped or
    // CmbSearch[0] is used.
    CmbSearch.push_back(CrearCaja(0));
    // The list scrolls sideways by itself and the boxes follow its columns; the panel's scroll
    // bar only keeps the range the geometry rules give it.
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();

    CrearBotones();
    CmdTodos = plataforma::CrearBoton(Frame1, "CmdTodos", QStringLiteral("&Marcar"));

    // No error unwinds through Qt from a slot: one nobody handles goes to the last resort.
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdNuevo_Click(); }); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdTodos_Click(); }); });
    connect(ListView1, &QTableView::doubleClicked, this, [this] { plataforma::SinEscape([&] { CmdAceptar_Click(); }); });
    // The list starts ascending, so the first click on a header sorts descending.
    connect(Cabecera, &QHeaderView::sectionClicked, this, [this](int columna) {
        // The header flips its own indicator on a click; the direction is the window's to keep.
        ordenLista_ = ordenLista_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        plataforma::EjecutarContinuando({[&] {
            Modelo->sort(columna, ordenLista_);
            Cabecera->MostrarOrden(columna, ordenLista_);
        }});
    });
    // The search boxes stay above their columns however the list scrolls or a column is dragged.
    connect(Cabecera, &QHeaderView::sectionResized, this, [this] { plataforma::SinEscape([&] { Ubicar(); }); });
    // A dragged column also reorders the tab chain, so the boxes keep tabbing in the order the
    // columns show.
    connect(Cabecera, &QHeaderView::sectionMoved, this, [this] {
        plataforma::SinEscape([&] {
            Ubicar();
            OrdenarTabulacion();
        });
    });
    connect(ListView1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { plataforma::SinEscape([&] { Ubicar(); }); });

    for (QWidget* w : {static_cast<QWidget*>(ListView1), static_cast<QWidget*>(CmdAceptar), static_cast<QWidget*>(CmdCancelar),
                       static_cast<QWidget*>(CmdNueva), static_cast<QWidget*>(CmdNuevo), static_cast<QWidget*>(CmdTodos)}) {
        // Each of these controls sends its key and focus events through eventFilter.
        Vigilar(w);
    }
    OrdenarTabulacion();
    setMinimumWidth(AnchoMinimoVentana());
    Ubicar();
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

void Lib_FrmCons3::Vigilar(QWidget* control) { control->installEventFilter(this); }

// The search boxes in the order their columns show, the list, the bottom buttons from left to
// right, "N&uevo".
void Lib_FrmCons3::OrdenarTabulacion() {
    // Only the boxes that have a column are sorted, by their column's visual position. Any boxes
    // beyond the column count keep their places; stable_sort keeps ties in order.
    std::vector<QWidget*> cadena(CmbSearch.begin(), CmbSearch.end());
    const auto enLista = static_cast<std::ptrdiff_t>(std::min(CmbSearch.size(), static_cast<size_t>(Modelo->columnCount())));
    const auto lugar = [&](QWidget* caja) {
        // A box's position in CmbSearch is its column's logical index, which the header maps to
        // where that column is shown.
        return Cabecera->visualIndex(static_cast<int>(std::find(CmbSearch.begin(), CmbSearch.end(), caja) - CmbSearch.begin()));
    };
    std::stable_sort(cadena.begin(), cadena.begin() + enLista, [&](QWidget* a, QWidget* b) { return lugar(a) < lugar(b); });
    cadena.insert(cadena.end(), {ListView1, CmdAceptar, CmdTodos, CmdCancelar, CmdNueva, CmdNuevo});
    // Each widget is chained to the next, giving the whole tab order in one pass.
    for (size_t i = 1; i < cadena.size(); ++i) QWidget::setTabOrder(cadena[i - 1], cadena[i]);
}

// UsarUDBC switches reading to the statistics session; Form_Unload sets it back to false.
DB_Dll& Lib_FrmCons3::BaseDeLectura() const { return UsarUDBC ? SesionEstadisticas() : SesionDB(); }

QComboBox* Lib_FrmCons3::CrearCaja(int indice) {
    auto* caja = new QComboBox(picFields);
    caja->setObjectName(QStringLiteral("CmbSearch_%1").arg(indice));
    PrepararCajaBusqueda(caja);
    // The focused box turns cyan. The line edit gets the same rule because it paints over the box.
    caja->setStyleSheet(QStringLiteral("QComboBox { background: white; } QComboBox:focus { background: cyan; }"));
    caja->lineEdit()->setStyleSheet(QStringLiteral("QLineEdit { background: white; } QLineEdit:focus { background: cyan; }"));
    // The index is captured, so each box's edits search its own column.
    connect(caja, &QComboBox::editTextChanged, this, [this, indice] { plataforma::SinEscape([&] { BusquedaIncremental(indice); }); });
    Vigilar(caja);
    Vigilar(caja->lineEdit());
    caja->show();
    return caja;
}

int Lib_FrmCons3::AnchoLetras(int letras) const {
    // In twips, the width that `letras` letter X take in the list font.
    return plataforma::Twips(ListView1->fontMetrics().horizontalAdvance(QString(letras, QLatin1Char('X'))));
}

int Lib_FrmCons3::FilaActual() const {
    const QModelIndex actual = ListView1->currentIndex();
    // A current cell alone is not enough: its row must also be selected, otherwise -1.
    if (!actual.isValid() || !ListView1->selectionModel()->isRowSelected(actual.row(), QModelIndex())) return -1;
    return actual.row();
}

// ---- Load and unload --------------------------------------------------------------------------

void Lib_FrmCons3::Form_Load() {
    // While set, the text changes caused by loading start no searches.
    cargando_ = true;
    // Marks the list as an articles list, which enables the F12 shortage report.
    EsArticulos = ContieneSinMayusculas(sql, QStringLiteral("articulos"));
    Valores = QVariantList();
    Cantidades = QVariantList();
    Modelo->Vaciar();
    ListView1->setFont(plataforma::FuenteAplicacion(10, true));
    // Without a statement (the pickers), the window is only placed.
    if (sql.isEmpty()) {
        Utilidades().UbicarVentana(this, false);
        cargando_ = false;
        return;
    }
    sql += QLatin1Char(' ');
    const qsizetype desde = BuscarSinMayusculas(sql, QStringLiteral("from"));
    if (desde >= 0) {
        const QString resto = sql.mid(desde + 4).trimmed();
        // The first word after the first "from", case ignored: "select a from VT_CLIENTES where b"
        // gives "VT_CLIENTES". CmdNuevo uses it.
        TablaConsulta = resto.left(resto.indexOf(QLatin1Char(' '))).trimmed();
    }
    // Kept from the first load only, so CmdNueva returns to the statement before any server
    // searches.
    if (SentenciaOriginal.isEmpty()) SentenciaOriginal = sql;
    SentenciaBase = sql;

    // A new query of the same columns keeps them where the operator has put them.
    const QStringList columnasAntes = NombresColumnas();
    // Saved before the new columns replace them, so they can be put back if the columns are the
    // same.
    const std::vector<int> ordenAntes = OrdenColumnas();
    rs_ = std::make_unique<ado::Recordset>();
    plataforma::EjecutarPasos(
        {
            [&] {
                DB_Dll& base = BaseDeLectura();
                // Opened forward-only and read-only on the chosen session's connection.
                base.AbrirRecordset(sql, *rs_, &base.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
                // The database object has already shown why the statement was rejected: a second
                // box about the closed recordset would tell the operator nothing more.
                return rs_->State() == 0 ? plataforma::Flujo::Terminar : plataforma::Flujo::Siguiente;
            },
            [&] {
                Modelo->FijarMarcas(CheckBoxes);
                Encolumnar();
                Leer(1, 0);
                if (NombresColumnas() == columnasAntes) OrdenarColumnas(ordenAntes);
                // Each load starts ascending, so the next header click sorts descending.
                ordenLista_ = Qt::AscendingOrder;
                if (OrdenarPorLwv) Modelo->sort(0, Qt::AscendingOrder);
                Cabecera->MostrarOrden(OrdenarPorLwv ? 0 : -1, Qt::AscendingOrder);
                // Cleared before the initial text is typed, so that search is not ignored.
                cargando_ = false;
            },
            [&] {
                // The rows are in: the initial text selects its row as typing it would.
                if (FiltroInicial.trimmed().isEmpty()) return;
                CmbSearch[0]->setEditText(FiltroInicial);
                BusquedaIncremental(0);
            },
            [&] {
                // A state of 0 means the recordset is already closed.
                if (rs_->State() != 0) BaseDeLectura().CierraRecordset(*rs_);
                rs_.reset();
            },
            [&] { AplicarAnchos(); },
            [&] { CalcularAncho(); },
            [&] { Utilidades().UbicarVentana(this, false); },
            [&] {
                // The saved layout is restored once per window, and only when there are columns.
                if (restaurada_ || Modelo->columnCount() == 0) return;
                restaurada_ = true;
                RestaurarDisposicion();
            },
        },
        [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "FORM_LOAD"); });
    // Closes the recordset if a step ended the load before the closing step ran.
    if (rs_ && rs_->State() != 0) rs_->Close();
    rs_.reset();
    cargando_ = false;
}

void Lib_FrmCons3::Form_Unload() {
    // The next use of this window reads from the main session again.
    UsarUDBC = false;
    RecordarDisposicion();
    try {
        GuardarAnchos();
    } catch (const plataforma::ErrorRuntime& e) {
        plataforma::MsgBox(e.error().Description, plataforma::estilo::vbCritical, QStringLiteral("Aviso al Operador"));
    }
    Modelo->Vaciar();
}

// ---- Searches ---------------------------------------------------------------------------------

int Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) const {
    // One is added to the model's row, and callers treat 0 as no row.
    return Modelo->Buscar(Clave, QueValor.trimmed()) + 1;
}

int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QStringList& encabezados = Modelo->Encabezados();
    for (int i = 0; i < encabezados.size(); ++i) {
        // Both sides are trimmed and case is ignored: " Codigo" matches "CODIGO". Returns the
        // column number counting from 1, or 0 when none matches.
        if (IgualesSinMayusculas(encabezados[i].trimmed(), Columna.trimmed())) return i + 1;
    }
    return 0;
}

void Lib_FrmCons3::BusquedaIncremental(int indice) {
    // Ignored during a load and for a box that has no column.
    if (cargando_ || indice >= static_cast<int>(CmbSearch.size())) return;
    plataforma::EjecutarContinuando({[&] {
        const int fila = Busqueda(indice, CmbSearch[static_cast<size_t>(indice)]->currentText());
        // No match leaves the current selection as it was.
        if (fila == 0) return;
        const QModelIndex celda = Modelo->index(fila - 1, 0);
        ListView1->setCurrentIndex(celda);
        // The whole row is selected and scrolled into view, which makes it the row FilaActual
        // reports.
        ListView1->selectionModel()->select(celda, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListView1->scrollTo(celda);
    }});
}

void Lib_FrmCons3::BusquedaServidor(int indice) {
    QComboBox* caja = CmbSearch[static_cast<size_t>(indice)];
    const Utilidades u;
    plataforma::EjecutarContinuando({[&] {
        ClausulaFinal.clear();
        // The ORDER BY and GROUP BY tails are split off so the new condition goes in front of
        // them. GROUP BY is tested last, so its split wins when both appear.
        if (ContieneSinMayusculas(sql, QStringLiteral("order"))) {
            const qsizetype orden = BuscarSinMayusculas(sql, QStringLiteral("order by"));
            if (orden >= 0) {
                ClausulaFinal = sql.mid(orden);
                SentenciaBase = sql.left(orden);
            }
        }
        if (ContieneSinMayusculas(sql, QStringLiteral("group by"))) {
            const qsizetype grupo = BuscarSinMayusculas(sql, QStringLiteral("group by"));
            if (!sql.mid(grupo).trimmed().isEmpty()) {
                ClausulaFinal = sql.mid(grupo);
                SentenciaBase = sql.left(grupo);
            }
        }
        QString prefijo;
        // Conditions in these article statements name the view's column; the second test wins when
        // both prefixes appear.
        if (ContieneSinMayusculas(SentenciaBase, QStringLiteral("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
        if (ContieneSinMayusculas(SentenciaBase, QStringLiteral("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
        // Any "where" in the statement, with case ignored, makes the condition an "and".
        const QString union_ = ContieneSinMayusculas(sql, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
        const QString columna = caja->property("Tag").toString();
        QString texto = caja->currentText();
        QString patron;
        if (CfgUsaConsultaLIKE) {
            // With LIKE, spaces become wildcards and the text may match anywhere: "ab c" gives
            // "%ab%c%".
            patron = QStringLiteral("%") + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%')) + QStringLiteral("%");
        } else {
            // Otherwise '*' becomes '%' (shown back in the box) and the match is a prefix: "ro*jo"
            // gives "ro%jo%".
            texto = u.Reemplazar(texto, QStringLiteral("*"), QStringLiteral("%"));
            caja->setEditText(texto);
            patron = texto + QStringLiteral("%");
        }
        // The typed text reaches the statement only as a literal, its quotes doubled.
        const QString condicion = prefijo + columna + QStringLiteral(" like ") + DB_Dll::SQLValue(patron) + QLatin1Char(' ');
        // For "select a from T order by a " this gives "select a from T  where a like <the
        // literal> order by a ".
        sql = SentenciaBase + union_ + condicion + ClausulaFinal;
        // The box is emptied, but the condition stays in the statement, so successive searches
        // narrow the list until CmdNueva.
        caja->setEditText(QString());
        SentenciaBase = sql;
        // SentenciaOriginal is already set, so reloading keeps the first statement for CmdNueva.
        Form_Load();
    }});
}

// ---- Buttons ----------------------------------------------------------------------------------

void Lib_FrmCons3::LeerColumna(int fila, const QString& nombre, QVariant& trabajo) const {
    const int columna = IndiceColumna(nombre);
    if (columna == 0) return;  // a column the list does not show leaves the working value as it was
    // Column numbers from IndiceColumna count from 1.
    trabajo = Modelo->Texto(fila, columna - 1);
}

// trabajo is shared by every read, so a column the list lacks repeats the value read before it, or
// an empty value when it comes first.
void Lib_FrmCons3::CmdAceptar_Click() {
    QVariant trabajo;
    const auto fin = plataforma::EjecutarPasos(
        {
            [&] {
                if (!CheckBoxes) return;
                // With no returned column named, the first header is used.
                if (CampoDevuelto.isEmpty() && !Modelo->Encabezados().isEmpty()) CampoDevuelto = Modelo->Encabezados().first();
                // An accepted window always returns a list, even with nothing checked.
                if (!Valores) Valores = QVariantList();
                for (int f = 0; f < Modelo->rowCount(); ++f) {
                    if (!Modelo->Marcada(f)) continue;
                    // Every checked row adds its value of the returned column, in row order.
                    LeerColumna(f, CampoDevuelto, trabajo);
                    Valores->append(trabajo);
                }
            },
            [&] {
                const int fila = FilaActual();
                // With no selected row, ValorDevuelto keeps its value, yet the window still hides.
                if (CheckBoxes || fila < 0) return;
                if (!Valores) Valores = QVariantList();
                if (CmpsDevueltos) {
                    for (const QString& nombre : *CmpsDevueltos) {
                        LeerColumna(fila, nombre, trabajo);
                        Valores->append(trabajo);
                    }
                }
                if (!CampoDevuelto.trimmed().isEmpty()) LeerColumna(fila, CampoDevuelto, trabajo);
                // With no returned column, ValorDevuelto gets the last value read for
                // CmpsDevueltos, or an empty value.
                ValorDevuelto = trabajo;
            },
            [&] { hide(); },
        },
        [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "CmdAceptar_Click"); });
    Q_UNUSED(fin);
}

void Lib_FrmCons3::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A row chosen before the list had its size (an initial search text) comes into view now.
    if (FilaActual() >= 0) ListView1->scrollTo(ListView1->currentIndex());
    // Focus goes back to the box used last, clamped into range.
    CmbSearch[static_cast<size_t>(std::clamp(IndiceActual, 0, static_cast<int>(CmbSearch.size()) - 1))]->setFocus();
}

void Lib_FrmCons3::CmdNueva_Click() {
    plataforma::EjecutarContinuando({
        [&] {
            // Drops every server search and reloads the first statement.
            sql = SentenciaOriginal;
            Form_Load();
        },
        [&] { CmbSearch[0]->setFocus(); },
    });
}

void Lib_FrmCons3::CmdNuevo_Click() {
    plataforma::EjecutarContinuando({[&] {
        const QString tabla = TablaConsulta.trimmed();
        QString programa = QString::fromLatin1(kProgramaGeneral);
        QString parametro = tabla;
        for (const ProgramaMantenimiento& p : kProgramas) {
            if (!IgualesSinMayusculas(tabla, QLatin1String(p.tabla))) continue;
            programa = QString::fromLatin1(p.programa);
            parametro = QString::fromLatin1(p.parametro);
            break;
        }
        qint64 resultado = 0;
        // The program's result is not looked at.
        EjecutarPrograma(QStringLiteral("SHELL:") + programa, parametro, resultado);
    }});
}

// Checked rows become unchecked and unchecked rows checked.
void Lib_FrmCons3::CmdTodos_Click() { Modelo->InvertirMarcas(); }

// ---- Keys -------------------------------------------------------------------------------------

bool Lib_FrmCons3::Form_KeyDown(int KeyCode, int) {
    // F12 acts only in article lists. The key is taken once a row is selected, even if the
    // operator then answers No.
    if (KeyCode != tecla::vbKeyF12 || !EsArticulos) return false;
    const int fila = FilaActual();
    if (fila < 0) return false;
    plataforma::EjecutarContinuando({[&] {
        const Utilidades u;
        const QString id = u.ValorCampo(Modelo->Valor(fila, QStringLiteral("idarticulo"))).toString().trimmed();
        const QString descripcion = u.ValorCampo(Modelo->Valor(fila, QStringLiteral("Descripcion"))).toString().trimmed();
        const int respuesta = plataforma::MsgBox(QStringLiteral("Desea informar el articulo ") + id + QLatin1Char(' ') + descripcion +
                                                     QStringLiteral("\r\ncomo un faltante de stock?"),
                                                 plataforma::estilo::vbYesNo + plataforma::estilo::vbQuestion, QStringLiteral("Atención!"));
        if (respuesta != plataforma::respuesta::vbYes) return;
        DB_Dll& base = SesionDB();
        // The moment is stored as day/month/year text.
        const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // Every value goes in as a literal; the code is first formatted to 25 characters.
        base.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
                                DB_Dll::SQLValue(momento) + QLatin1Char(',') + DB_Dll::SQLValue(u.FormatearCodigo(id, 25)) + QLatin1Char(',') +
                                DB_Dll::SQLValue(descripcion) + QLatin1Char(',') + DB_Dll::SQLValue(base.gUsuario) + QLatin1Char(')'));
    }});
    return true;
}

void Lib_FrmCons3::CambiarCantidad(int KeyCode, int Shift) {
    const int fila = FilaActual();
    if (fila < 0) return;
    // The list must have a "**Cantidad**" column; without it an error is raised.
    const int columna = IndiceColumna(QStringLiteral("**Cantidad**"));
    if (columna == 0) plataforma::Lanzar(plataforma::errores::ElementoNoEncontrado);
    const QString actual = Modelo->Texto(fila, columna - 1);
    const double cantidad = plataforma::Val(actual);
    // Shift+Insert asks for the amount, stored with two decimals, and checks the row.
    if (KeyCode == tecla::vbKeyInsert && (Shift & plataforma::mayus::vbShiftMask)) {
        const QString respuesta = plataforma::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"), actual);
        const double nueva = plataforma::Val(respuesta);
        Modelo->FijarTexto(fila, columna - 1, QString::number(nueva, 'f', 2));
        Modelo->Marcar(fila, true);
    } else if (KeyCode == tecla::vbKeyInsert) {
        // Insert adds one, stored with one decimal: "2.5" becomes "3.5", and the row is checked.
        Modelo->FijarTexto(fila, columna - 1, QString::number(cantidad + 1, 'f', 1));
        Modelo->Marcar(fila, true);
    } else {
        const double nueva = cantidad - 1;
        // Delete subtracts one. At zero or below it shows "0.00" and unchecks the row: "1.0"
        // becomes "0.00".
        if (nueva <= 0) {
            Modelo->FijarTexto(fila, columna - 1, QStringLiteral("0.00"));
            Modelo->Marcar(fila, false);
        } else {
            Modelo->FijarTexto(fila, columna - 1, QString::number(nueva, 'f', 1));
        }
    }
}

void Lib_FrmCons3::ListView1_KeyDown(QKeyEvent* evento) {
    const int KeyCode = plataforma::CodigoTecla(evento->key());
    const int Shift = plataforma::EstadoMayusculas(static_cast<int>(evento->modifiers()));
    // Typed keys go to the box that had focus last.
    QComboBox* caja = CmbSearch[static_cast<size_t>(std::clamp(IndiceActual, 0, static_cast<int>(CmbSearch.size()) - 1))];
    plataforma::EjecutarPasos(
        {[&] {
            if (KeyCode == tecla::vbKeyReturn) {
                CmdAceptar_Click();
            } else if (KeyCode == tecla::vbKeySpace && CheckBoxes) {
                const int fila = FilaActual();
                if (fila >= 0) Modelo->Marcar(fila, !Modelo->Marcada(fila));
            } else if ((KeyCode == tecla::vbKeyInsert || KeyCode == tecla::vbKeyDelete) && UsaCantidades) {
                CambiarCantidad(KeyCode, Shift);
            } else if ((evento->modifiers() & Qt::KeypadModifier) || KeyCode == tecla::vbKeyBack) {
                // The keypad and Backspace act on the search box as if typed there.
                caja->setFocus();
                // A copy is sent, so the box's line edit handles the key as if typed there.
                QKeyEvent copia(evento->type(), evento->key(), evento->modifiers(), evento->text());
                QApplication::sendEvent(caja->lineEdit(), &copia);
            } else if ((KeyCode >= 47 && KeyCode <= 93) || (KeyCode >= 97 && KeyCode <= 125) || KeyCode == tecla::vbKeySpace) {
                // Keys within these ranges, and Space, are added to the box's text. That change
                // starts the incremental search through editTextChanged.
                caja->setEditText(caja->currentText() + QChar(KeyCode));
                caja->setFocus();
            }
        }},
        [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "ListView1_KeyDown"); });
}

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        for (size_t i = 0; i < CmbSearch.size(); ++i) {
            // Focus on a box or its line edit records that box as the one keys go to. Focus events
            // are never consumed.
            if (objeto == CmbSearch[i] || objeto == CmbSearch[i]->lineEdit()) IndiceActual = static_cast<int>(i);
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int KeyCode = plataforma::CodigoTecla(tecla->key());
    const int Shift = plataforma::EstadoMayusculas(static_cast<int>(tecla->modifiers()));
    try {
        // F12 is checked first for every watched control.
        if (Form_KeyDown(KeyCode, Shift)) return true;
        if (objeto == ListView1) {
            // The same keys ListView1_KeyDown handles. Any other key, such as an arrow, keeps the
            // list's own behaviour.
            const bool propia = KeyCode == tecla::vbKeyReturn || KeyCode == tecla::vbKeySpace || KeyCode == tecla::vbKeyInsert ||
                                KeyCode == tecla::vbKeyDelete || KeyCode == tecla::vbKeyBack || (tecla->modifiers() & Qt::KeypadModifier) ||
                                (KeyCode >= 47 && KeyCode <= 93) || (KeyCode >= 97 && KeyCode <= 125);
            if (!propia) return false;
            ListView1_KeyDown(tecla);
            return true;
        }
        if (qobject_cast<QPushButton*>(objeto)) return false;  // Enter on a button presses it (CrearBoton)
        for (size_t i = 0; i < CmbSearch.size(); ++i) {
            if (objeto != CmbSearch[i] && objeto != CmbSearch[i]->lineEdit()) continue;
            switch (EnCajaBusqueda(KeyCode)) {
                // The box's key runs a server search on that box's column.
                case TeclaEnCaja::NuevaBusqueda: BusquedaServidor(static_cast<int>(i)); return true;
                case TeclaEnCaja::IrALaLista:
                    ListView1->setFocus();
                    // The list arrives with a row chosen, the one found by the search when there is one.
                    if (FilaActual() < 0 && Modelo->rowCount() > 0) ListView1->selectRow(std::max(0, ListView1->currentIndex().row()));
                    return true;
                case TeclaEnCaja::Ignorada: return true;
                case TeclaEnCaja::Propia: return false;
            }
            // Any other classification passes the key on.
            return false;
        }
    } catch (const plataforma::ErrorRuntime&) {
        return true;  // no error crosses Qt's event delivery; the routines report their own
    }
    return false;
}

}  // namespace consultas
