/*
 * Shows a lookup as a tree under a search box: each row of the statement becomes a node keyed by
 * kRaiz plus its code, hung under a parent found from the statement's third column (families) or
 * from the longest key prefix already present. Agregar keeps nodos_ (upper-cased key to node) and
 * enOrden_ (insertion order, which is row order) in step, and every rebuild clears both together.
 * Typing selects the first matching node, F5 in the box reloads with a Descripcion filter, and
 * marks spread to descendants. Accepting either resolves the current node's code against a table
 * chosen by CampoDevuelto or collects the marked codes, then hides the window.
 */
#include "lookup/Lib_FrmCons3Tree.h"

#include "db/DB_Dll.h"
#include "platform/Dialogos.h"
#include "platform/Geometria.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"
#include "platform/Teclas.h"
#include "platform/Texto.h"
#include "platform/UltimoRecurso.h"
#include "helper/Utilidades.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using plataforma::BuscarSinMayusculas;
using plataforma::ContieneSinMayusculas;
using plataforma::IgualesSinMayusculas;
using plataforma::Pixeles;
using inicio::SesionDB;
using ayuda::Utilidades;

namespace consultas {

namespace {

// Key of the root node; every other key is this prefix plus the row's code, so code "0102" gets
// key "A0102" and Codigo gives back "0102".
const QString kRaiz = QStringLiteral("A");
// Depth below the clicked node that PropagarMarca reaches.
constexpr int kNivelesPropagados = 6;

// The family tree's statement: each family's parent is the greatest shorter code below its own.
const QString kSentenciaFamilias =
    QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") + QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
    QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) ") +
    QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia");

}  // namespace

// Sizes are given in twips and converted by Pixeles, so the fixed layout below scales with them.
Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* padre) : VentanaConsulta(padre) {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    resize(Pixeles(7200), Pixeles(6600));

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    CmbSearch = new QComboBox(picFields);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch_0"));
    PrepararCajaBusqueda(CmbSearch);
    TreeV = new QTreeWidget(picFields);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);  // lines at the root, plus and minus signs
    TreeV->setSelectionMode(QAbstractItemView::SingleSelection);

    CrearBotones();

    // Fixed arrangement: resizing the window moves nothing.
    const int margen = Pixeles(60);
    const int alto = Pixeles(375);
    // The bottom keeps room for the button frame: two button heights plus the margins.
    picFields->setGeometry(margen, margen, width() - 2 * margen, height() - 2 * alto - 2 * margen);
    CmbSearch->setGeometry(0, 0, picFields->width(), CmbSearch->sizeHint().height());
    TreeV->setGeometry(0, CmbSearch->sizeHint().height() + 2, picFields->width(), picFields->height() - CmbSearch->sizeHint().height() - 2);
    Frame1->setGeometry(0, height() - alto - 2 * margen, width(), alto + 2 * margen);
    const int anchoBoton = Pixeles(1800);
    CmdAceptar->setGeometry(margen, margen, anchoBoton, alto);
    CmdCancelar->setGeometry((width() - anchoBoton) / 2, margen, anchoBoton, alto);
    CmdNueva->setGeometry(width() - margen - anchoBoton, margen, anchoBoton, alto);

    // No error unwinds through Qt from a slot: one nobody handles goes to the last resort.
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { plataforma::SinEscape([&] { CmdAceptar_Click(); }); });
    // Fires for check changes as well as text; building and propagation block the tree's signals
    // so only the operator's clicks reach PropagarMarca.
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* nodo, int) { plataforma::SinEscape([&] { PropagarMarca(nodo); }); });
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this] { plataforma::SinEscape([&] { BusquedaIncremental(); }); });
    // The line edit is watched as well as the combo because typed keys reach the line edit first.
    for (QObject* o : {static_cast<QObject*>(CmbSearch), static_cast<QObject*>(CmbSearch->lineEdit()), static_cast<QObject*>(TreeV),
                       static_cast<QObject*>(CmdAceptar), static_cast<QObject*>(CmdCancelar), static_cast<QObject*>(CmdNueva)}) {
        o->installEventFilter(this);
    }
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

// Keys are stored upper-cased, so lookups ignore case; an unknown key gives nullptr.
QTreeWidgetItem* Lib_FrmCons3Tree::Nodo(const QString& clave) const { return nodos_.value(clave.toUpper(), nullptr); }

// Drops the one-character root prefix; a null node gives an empty code.
QString Lib_FrmCons3Tree::Codigo(const QTreeWidgetItem* nodo) { return nodo ? nodo->data(0, Qt::UserRole).toString().mid(1) : QString(); }

void Lib_FrmCons3Tree::Form_Load() {
    // Cleared so marks from an earlier opening are not returned again.
    Valores = QVariantList();
    TreeV->clear();
    nodos_.clear();
    enOrden_.clear();
    plataforma::EjecutarPasos({[&] {
                                  // Any statement mentioning v_ta_familias is replaced by the
                                  // family statement; every other statement is read as given.
                                  if (ContieneSinMayusculas(sql, QStringLiteral("v_ta_familias"))) ArmarTreeVFamilias();
                                  else ArmarTreeVAutomatico();
                              }},
                              [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "FORM_LOAD"); });
}

void Lib_FrmCons3Tree::Form_Unload() {
    TreeV->clear();
    nodos_.clear();
    enOrden_.clear();
}

QTreeWidgetItem* Lib_FrmCons3Tree::Agregar(QTreeWidgetItem* padre, const QString& clave, const QString& texto) {
    // A duplicate key, ignoring case, raises 35602 before any node is created, so skipping that
    // row leaves the tree and both containers consistent.
    if (nodos_.contains(clave.toUpper())) plataforma::Lanzar(35602, QStringLiteral("La clave no es única en la colección"));
    auto* nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeV);
    nodo->setText(0, texto);
    nodo->setData(0, Qt::UserRole, clave);
    if (CheckBoxes) nodo->setCheckState(0, Qt::Unchecked);
    // Both containers change together; enOrden_ gives search and accept the statement's row order.
    nodos_.insert(clave.toUpper(), nodo);
    enOrden_.append(nodo);
    return nodo;
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    // Overwrites sql, so later rebuilds of this window use the family statement.
    sql = kSentenciaFamilias;
    Armar(Padre::PorFamilia);
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() { Armar(Padre::PorPrefijo); }

void Lib_FrmCons3Tree::Armar(Padre regla) {
    // The routine name handed to the operator's error prompt.
    const char* rutina = regla == Padre::PorFamilia ? "ArmarTreeVFamilias" : "ArmarTreeVAutomatico";
    ado::Recordset rs;
    std::shared_ptr<const ado::FilasLeibles> filas;
    const Utilidades u;
    int fila = 0;
    // Keeps itemChanged quiet while nodes are created with check states, so building marks
    // nothing.
    const QSignalBlocker silencio(TreeV);
    plataforma::EjecutarPasos(
        {
            [&] {
                TreeV->clear();
                nodos_.clear();
                enOrden_.clear();
                // The root is always the first node and starts expanded.
                Agregar(nullptr, kRaiz, QStringLiteral("Consulta..."))->setExpanded(true);
            },
            [&] {
                DB_Dll& base = SesionDB();
                base.AbrirRecordset(sql, rs, &base.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            },
            [&] {
                // With no rows the remaining steps are skipped and only the root shows.
                if (rs.Eof()) return plataforma::Flujo::Terminar;
                // fila lives outside the step so that, after an error, the loop resumes past the
                // failing row instead of starting over.
                filas = rs.FilasEnMemoria();
                return plataforma::Flujo::Siguiente;
            },
            [&] {
                for (; fila < filas->Filas(); ++fila) {
                    const QString codigo = u.ValorCampo(filas->Valor(fila, 0)).toString();
                    // Code "0102" with description "Tornillos" gives key "A0102" and text "0102 -
                    // Tornillos".
                    const QString clave = kRaiz + codigo;
                    const QString texto = codigo + QStringLiteral(" - ") + u.ValorCampo(filas->Valor(fila, 1)).toString();
                    QTreeWidgetItem* padre = nullptr;
                    if (regla == Padre::PorFamilia) {
                        const QVariant relativo = filas->Valor(fila, 2);
                        // A null relative hangs the node under the root; a relative that has not
                        // been added yet leaves padre null and raises 35601.
                        padre = ado::EsNulo(relativo) ? Nodo(kRaiz) : Nodo(kRaiz + relativo.toString());
                    } else {
                        // The longest prefix of the new key among the nodes already in the tree.
                        for (qsizetype largo = clave.size() - 1; largo >= 1 && !padre; --largo) padre = Nodo(clave.left(largo));
                    }
                    if (!padre) plataforma::Lanzar(35601, QStringLiteral("No se encontró el elemento"));
                    Agregar(padre, clave, texto);
                }
            },
        },
        [&](const plataforma::ErrorEjecucion& e) {
            const plataforma::Respuesta r = SegunOperador(e, rutina);
            // Only an error inside the row loop is skipped; with the operator choosing to go on,
            // the loop step runs again from the next row.
            if (r == plataforma::Respuesta::Seguir && filas && fila < filas->Filas()) {
                // The node that could not be added is skipped and the rest follow.
                ++fila;
                return plataforma::Respuesta::Reintentar;
            }
            return r;
        });
    // Closes the recordset if it was opened, whichever way the steps ended.
    if (rs.State() != 0) rs.Close();
}

// Splits each text at its first hyphen; typing "tor" selects "0102 - Tornillos" by its
// description, and when nothing matches the selection stays where it was.
void Lib_FrmCons3Tree::BusquedaIncremental() {
    const QString buscado = CmbSearch->currentText();
    for (QTreeWidgetItem* nodo : enOrden_) {
        const QString texto = nodo->text(0);
        const qsizetype guion = texto.indexOf(QLatin1Char('-'));
        const QString codigo = guion < 0 ? QString() : texto.left(guion).trimmed();
        const QString descripcion = guion < 0 ? texto : texto.mid(guion + 1).trimmed();
        if (codigo.startsWith(buscado, Qt::CaseInsensitive) || descripcion.startsWith(buscado, Qt::CaseInsensitive)) {
            TreeV->setCurrentItem(nodo);
            TreeV->scrollToItem(nodo);
            return;
        }
    }
}

void Lib_FrmCons3Tree::BusquedaServidor() {
    plataforma::EjecutarContinuando({[&] {
        ClausulaFinal.clear();
        CmbSearch->setProperty("Tag", QStringLiteral("Descripcion"));
        // The filter must go before any ORDER BY: "SELECT ... FROM T ORDER BY X" becomes "SELECT
        // ... FROM T  where Descripcion like '%abc%' ORDER BY X".
        const qsizetype orden = BuscarSinMayusculas(sql, QStringLiteral("order by"));
        if (ContieneSinMayusculas(sql, QStringLiteral("order")) && orden >= 0) {
            ClausulaFinal = sql.mid(orden);
            SentenciaBase = sql.left(orden);
        } else {
            SentenciaBase = sql;
        }
        // The choice looks for "where" anywhere in the whole statement, subqueries included.
        const QString union_ = ContieneSinMayusculas(sql, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
        // The typed text reaches the statement only as a literal, its quotes doubled.
        sql = SentenciaBase + union_ + QStringLiteral("Descripcion") + QStringLiteral(" like ") +
              DB_Dll::SQLValue(QStringLiteral("%") + CmbSearch->currentText() + QStringLiteral("%")) + QLatin1Char(' ') + ClausulaFinal;
        CmbSearch->setEditText(QString());
        // The filtered statement becomes the base that later searches extend.
        SentenciaBase = sql;
        Form_Load();
    }});
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    const Utilidades u;
    plataforma::EjecutarPasos(
        {
            [&] {
                // Only one of this step and the next does any work, depending on CheckBoxes.
                if (CheckBoxes) return;
                const QString codigo = Codigo(TreeV->currentItem());
                auto buscar = [&](const QString& tabla, const QString& columna) {
                    ado::Recordset rs;
                    // On a hit the recordset holds the found row, from which CampoDevuelto's
                    // column is read.
                    const bool hay = SesionDB().ExisteEnTabla(tabla, codigo, columna, &rs, 8, QString(), true);
                    if (hay) ValorDevuelto = u.ValorCampo(rs.Fields(CampoDevuelto).Value());
                    if (rs.State() != 0) rs.Close();
                    return hay;
                };
                // CampoDevuelto picks the table; any other field leaves ValorDevuelto as it was,
                // and no current node means searching an empty code.
                if (IgualesSinMayusculas(CampoDevuelto, QStringLiteral("IDFAMILIA"))) {
                    if (!buscar(QStringLiteral("@admin_V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"))) ValorDevuelto = QString();
                } else if (IgualesSinMayusculas(CampoDevuelto, QStringLiteral("IDPOSICION"))) {
                    if (!buscar(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"))) ValorDevuelto = QString();
                } else if (IgualesSinMayusculas(CampoDevuelto, QStringLiteral("CODIGO"))) {
                    // Accounts are searched only when the cost centre table has no match.
                    if (!buscar(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO")) && !buscar(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO")))
                        ValorDevuelto = QString();
                }
            },
            [&] {
                if (!CheckBoxes) return;
                // Valores may be absent when no load ran; it is created before appending.
                if (!Valores) Valores = QVariantList();
                for (QTreeWidgetItem* nodo : enOrden_) {
                    if (nodo->checkState(0) != Qt::Checked) continue;
                    const QString codigo = Codigo(nodo);
                    // Marked codes are added trimmed, in tree order; positions are added only when
                    // found in MA_POSICIONES, and other fields add nothing.
                    if (IgualesSinMayusculas(CampoDevuelto, QStringLiteral("IDFAMILIA")) || IgualesSinMayusculas(CampoDevuelto, QStringLiteral("CODIGO"))) {
                        Valores->append(codigo.trimmed());
                    } else if (IgualesSinMayusculas(CampoDevuelto, QStringLiteral("IDPOSICION"))) {
                        ado::Recordset rs;
                        if (SesionDB().ExisteEnTabla(QStringLiteral("MA_POSICIONES"), codigo, QStringLiteral("IDPOSICION"), &rs, 8, QString(), true)) {
                            Valores->append(u.ValorCampo(rs.Fields(QStringLiteral("IDPOSICION")).Value()));
                        }
                        if (rs.State() != 0) rs.Close();
                    }
                }
            },
            [&] { hide(); },
        },
        [](const plataforma::ErrorEjecucion& e) { return SegunOperador(e, "CmdAceptar_Click"); });
}

void Lib_FrmCons3Tree::CmdNueva_Click() {
    // Unlike Form_Load, this rebuild keeps Valores as it was.
    plataforma::EjecutarContinuando({[&] {
        if (ContieneSinMayusculas(sql, QStringLiteral("v_ta_familias"))) ArmarTreeVFamilias();
        else ArmarTreeVAutomatico();
    }});
}

// Each node down to six levels below takes its parent's state, children before later siblings.
void Lib_FrmCons3Tree::PropagarMarca(QTreeWidgetItem* nodo) {
    // nivel 1 sets the direct children; the call at level 7 returns, so six generations below the
    // node follow it.
    if (propagando_ || !CheckBoxes) return;
    propagando_ = true;
    // Blocks itemChanged so setting children does not call this method again for each child.
    const QSignalBlocker silencio(TreeV);
    std::function<void(QTreeWidgetItem*, int)> bajar = [&](QTreeWidgetItem* padre, int nivel) {
        if (nivel > kNivelesPropagados) return;
        for (int i = 0; i < padre->childCount(); ++i) {
            QTreeWidgetItem* hijo = padre->child(i);
            hijo->setCheckState(0, padre->checkState(0));
            bajar(hijo, nivel + 1);
        }
    };
    bajar(nodo, 1);
    propagando_ = false;
    TreeV->viewport()->update();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are examined; everything else passes on untouched.
    if (evento->type() != QEvent::KeyPress) return false;
    const int KeyCode = plataforma::CodigoTecla(static_cast<QKeyEvent*>(evento)->key());
    if (qobject_cast<QPushButton*>(objeto)) return false;  // Enter on a button presses it (CrearBoton)
    // Keys elsewhere, the tree's included, keep their normal handling.
    if (objeto != CmbSearch && objeto != CmbSearch->lineEdit()) return false;
    switch (EnCajaBusqueda(KeyCode)) {
        case TeclaEnCaja::NuevaBusqueda: BusquedaServidor(); return true;
        case TeclaEnCaja::IrALaLista: TreeV->setFocus(); return true;
        case TeclaEnCaja::Ignorada: return true;
        // Keys the box itself handles, such as typed characters, go on to it.
        case TeclaEnCaja::Propia: return false;
    }
    return false;
}

}  // namespace consultas
