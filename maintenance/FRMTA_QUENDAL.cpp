/*
 * Builds the "Tipos de Vehiculos" window, loads it, and turns toolbar words and box events into
 * the record's code-entry and detail states. After construction, Form_Load runs the start-up and
 * then Inicializa, which proposes the next code. The event filter sends each key through the
 * toolbar and then the box, and sends focus and mouse events to the box handlers.
 * manejadoresActivos_ counts the handlers that are running. Closing waits until that count is
 * zero, and cerrando_ drops keys until it is. closeEvent then runs Form_Unload once, and that ends
 * the program.
 */
#include "maintenance/FRMTA_QUENDAL.h"

#include "maintenance/AparienciaVentana.h"
#include "helper/AyudaFormulario.h"
#include "platform/Carpetas.h"
#include "maintenance/ConsultaCompartida.h"
#include "lookup/DefinirConsulta.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "helper/FiltroPegado.h"
#include "platform/Geometria.h"
#include "shell/Inicio.h"
#include "lookup/Lib_ClsCons3.h"
#include "shell/Sesiones.h"
#include "platform/Teclas.h"
#include "platform/Texto.h"
#include "platform/UltimoRecurso.h"
#include "toolbar/UtilCx.h"
#include "helper/Utilidades.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

using plataforma::Pixeles;
using inicio::FinalizarAplicacion;
using inicio::InicioAplicacion;
using inicio::SesionDB;
using consultas::ConsultaInstalada;
using consultas::DefinirConsulta;
using consultas::Lib_ClsCons3;
using ayuda::AplicarFiltroPegado;
using ayuda::AyudaFormulario;
using ayuda::Utilidades;

namespace mantenimiento {

namespace {

// Each of the four values is in twips and goes through Pixeles separately, so every layout
// rectangle below is written in twips.
QRect Twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), Pixeles(alto));
}

// Callers pass an already uppercased word, and the comparison ignores case anyway.
bool Es(const QString& palabra, const char* accion) { return plataforma::IgualesSinMayusculas(palabra, QLatin1String(accion)); }

}  // namespace

FRMTA_QUENDAL::FRMTA_QUENDAL(ConsultaCompartida* gConsulta, QWidget* padre) : QWidget(padre), gConsulta_(gConsulta) {
    setObjectName(QStringLiteral("FRMTA_QUENDAL"));
    setWindowTitle(QStringLiteral("Tipos de Vehiculos"));
    setFixedSize(Pixeles(6705), Pixeles(1950));

    UtilCx1 = new barra::UtilCx(this);
    UtilCx1->setObjectName(QStringLiteral("UtilCx1"));
    UtilCx1->setGeometry(Twips(0, 0, 6735, 855));

    FrmDatos = new QFrame(this);
    FrmDatos->setObjectName(QStringLiteral("FrmDatos"));
    FrmDatos->setFrameShape(QFrame::StyledPanel);
    FrmDatos->setGeometry(Twips(15, 870, 6615, 1050));

    struct DefinicionCaja {
        const char* columna;
        const char* tag;
        QRect lugar;
        int largo;
    };
    // Each row gives the column, the lookup table tag, the place in twips and the maximum length.
    // Only the code box has a tag, so only it can run a lookup or enable the Consultar button.
    const DefinicionCaja cajas[] = {
        {"codigo", "ta_quendal", Twips(1440, 240, 1095, 285), 4},
        {"descripcion", "", Twips(1440, 555, 5055, 285), 50},
    };
    // The count of 2 has to match both the cajas rows and the size of txtFields.
    for (int i = 0; i < 2; ++i) {
        auto* caja = new QLineEdit(FrmDatos);
        caja->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        // Datosvalidos reads Index back to call CampoValida, CampoValida branches on DataField,
        // and ConsultarCampo and TieneTag read Tag.
        caja->setProperty("Index", i);
        caja->setProperty("DataField", QString::fromLatin1(cajas[i].columna));
        caja->setProperty("Tag", QString::fromLatin1(cajas[i].tag));
        caja->setGeometry(cajas[i].lugar);
        caja->setMaxLength(cajas[i].largo);
        AplicarFiltroPegado(caja);
        // The right button runs the lookup: no context menu.
        caja->setContextMenuPolicy(Qt::PreventContextMenu);
        // Keys, focus and mouse events of the box reach FiltrarEvento before the box itself
        // handles them.
        caja->installEventFilter(this);
        txtFields[static_cast<size_t>(i)] = caja;
    }
    setTabOrder(txtFields[0], txtFields[1]);

    // Only the slots 3, 6, 8 and 10 of lblLabels get a label, and the other slots stay nullptr.
    auto etiqueta = [this](int indice, const QString& texto, const QRect& lugar) {
        auto* l = new QLabel(texto, FrmDatos);
        l->setObjectName(QStringLiteral("lblLabels_%1").arg(indice));
        l->setGeometry(lugar);
        lblLabels[static_cast<size_t>(indice)] = l;
    };
    etiqueta(6, QStringLiteral("Código:"), Twips(240, 240, 1095, 255));
    etiqueta(8, QStringLiteral("Descripcion:"), Twips(240, 555, 1095, 255));
    // Below the frame's visible area: they exist and are never seen.
    etiqueta(10, QStringLiteral("Sistema"), Twips(240, 3240, 1095, 255));
    etiqueta(3, QStringLiteral("Fotografia"), Twips(240, 3480, 1095, 255));

    // An error of the handler stops here, never inside Qt's signal code: the bar ignores the
    // errors of its button clicks, anything else ends at the last resort.
    connect(UtilCx1, &barra::UtilCx::click, this, [this](const QString& BTag) {
        // The count rises before the handler runs and falls on both the normal and the exception
        // path, so a failed click cannot hold the close back forever.
        ++manejadoresActivos_;
        try {
            plataforma::SinEscape([&] { UtilCx1_click(BTag); });
        } catch (...) {
            --manejadoresActivos_;
            throw;
        }
        --manejadoresActivos_;
    });
    // With the window filtered as well, keys sent to the window itself reach TeclaPulsada with
    // index -1.
    installEventFilter(this);
}

FRMTA_QUENDAL::~FRMTA_QUENDAL() = default;

// An index of -1, as returned by IndiceDe or IndiceCampo, gives nullptr, and so does any other
// index outside the array.
QLineEdit* FRMTA_QUENDAL::Caja(int index) const {
    return index >= 0 && index < static_cast<int>(txtFields.size()) ? txtFields[static_cast<size_t>(index)] : nullptr;
}

// Does a linear search over the two boxes and returns -1 for the window or any other object.
int FRMTA_QUENDAL::IndiceDe(const QObject* objeto) const {
    for (size_t i = 0; i < txtFields.size(); ++i) {
        if (txtFields[i] == objeto) return static_cast<int>(i);
    }
    return -1;
}

void FRMTA_QUENDAL::Form_Load() {
    AsignarIcono(this);
    QString connString;
    // The start-up has to run before AplicarSkin and before SesionDB's connection string is handed
    // to the shared lookup.
    InicioAplicacion(false, QString(), connString, 3);
    AplicarSkin(this);
    if (gConsulta_) gConsulta_->AsignarConexion(SesionDB().gConnString);
    const Utilidades utilidades;
    utilidades.UbicarVentana(this, false);
    AsignarIcono(this);
    utilidades.RestaurarPuntero(0);
    Inicializa();
    // Selects the trimmed length of the proposed code, for example 2 characters for "42", so
    // typing replaces it.
    txtFields[0]->setSelection(0, static_cast<int>(txtFields[0]->text().trimmed().size()));
}

// Returns to code entry: nothing stored is shown yet, all flags are reset, the boxes are cleared
// and the next code is proposed.
void FRMTA_QUENDAL::Inicializa() {
    const AyudaFormulario ayuda;
    leido_.clear();
    Nuevo = false;
    Baja = false;
    Modificacion = false;
    TablaActiva = QStringLiteral("TA_QUENDAL");
    AbrirRecordset(TablaActiva);
    ayuda.LimpiarCampos(this);
    ayuda.ConfigurarCampos(AyudaFormulario::Cajas(this), TablaActiva, SesionDB().gConnString);
    InicializaDetalle();
    const int indice = ayuda.IndiceCampo(QStringLiteral("codigo"), AyudaFormulario::Cajas(this));
    // If the last code is not a number, it becomes 0 and "1" is proposed. A last code of 41
    // proposes "42". A last code of 9999 gives "10000", which has 5 characters, more than the
    // box's 4, so the box is left empty.
    const double ultimo = SesionDB().BuscaUltimoCodigo(QStringLiteral("ta_quendal"), QStringLiteral("codigo"), 8, QString()).toDouble();
    if (QLineEdit* caja = Caja(indice)) {
        // A code that does not fit the box is not proposed: cut short it would name another record.
        const QString siguiente = QString::number(static_cast<qint64>(ultimo) + 1);
        caja->setText(siguiente.size() <= caja->maxLength() ? siguiente : QString());
    }
    DetalleOn(false);
}

void FRMTA_QUENDAL::InicializaDetalle() { AyudaFormulario().LimpiarCampos(this, 1); }

// DetalleOn(true) opens every box and enables Cancelar, Borrar and Grabar. DetalleOn(false) leaves
// only the code box open and enables Nuevo and Cerrar.
void FRMTA_QUENDAL::DetalleOn(bool Off) {
    for (QLineEdit* caja : AyudaFormulario::Cajas(this)) caja->setEnabled(Off);
    if (!Off) txtFields[0]->setEnabled(true);
    UtilCx1->NuevoEnabled(!Off);
    UtilCx1->CancelarEnabled(Off);
    UtilCx1->BorrarEnabled(Off);
    UtilCx1->GrabarEnabled(Off);
    UtilCx1->CerrarEnabled(!Off);
}

void FRMTA_QUENDAL::FocoEnCodigo() {
    QLineEdit* codigo = txtFields[0];
    codigo->setFocus(Qt::OtherFocusReason);
    // Selects the whole code so that the next typed key replaces it.
    codigo->setSelection(0, static_cast<int>(codigo->text().size()));
}

void FRMTA_QUENDAL::UtilCx1_click(const QString& BTag) {
    const QString palabra = BTag.toUpper();
    if (Es(palabra, "NUEVO")) {
        Inicializa();
        Nuevo = true;
        Baja = false;
        Modificacion = false;
        FocoEnCodigo();
    } else if (Es(palabra, "BORRAR")) {
        using namespace plataforma::estilo;
        // vbDefaultButton2 makes No the default, so pressing Enter does not delete the record.
        const int respuesta = plataforma::MsgBox(QStringLiteral("Confirma la baja de este registro?"), vbYesNo + vbExclamation + vbDefaultButton2,
                                                 QStringLiteral("Atención!"));
        if (respuesta != plataforma::respuesta::vbYes) return;
        Nuevo = false;
        Baja = true;
        Modificacion = false;
        GrabarRegistro();
        // The window returns to code entry only when GrabarRegistro left HayError false. Otherwise
        // the detail stays on screen.
        if (!HayError) {
            Inicializa();
            FocoEnCodigo();
        }
    } else if (Es(palabra, "GRABAR")) {
        // While Grabando is set, the code check in CampoValida neither reloads the record nor
        // clears the detail, so the values typed by the operator are what gets saved.
        Grabando = true;
        try {
            if (Datosvalidos()) {
                GrabarRegistro();
                if (!HayError) {
                    Inicializa();
                    FocoEnCodigo();
                }
            }
        } catch (...) {
            // Clears the flag before rethrowing, so later code checks load records again.
            Grabando = false;
            throw;
        }
        Grabando = false;
    } else if (Es(palabra, "CONSULTAR")) {
        ConsultarCampo();
    } else if (Es(palabra, "CERRAR")) {
        // Never from inside the handler that raised the word: the window closes once it returns,
        // and takes no more keys meanwhile.
        cerrando_ = true;
        CerrarCuandoLibre();
    } else if (Es(palabra, "CANCELAR")) {
        Inicializa();
        FocoEnCodigo();
        Grabando = false;
    }
    // "PLANILLA", "REPORTE" and any other word: nothing.
}

// The toolbar maps the key to its button, and the Shift state is ignored.
void FRMTA_QUENDAL::Form_KeyDown(int KeyCode, int) { UtilCx1->KeyAnalisis(KeyCode); }

// The unload releases the connection: it waits until no handler of the window is running (one
// may be letting pending events run in the middle of its database work).
void FRMTA_QUENDAL::CerrarCuandoLibre() {
    // A zero timer runs again on every turn of the event loop until no handler is running, and
    // only then calls close, which goes through closeEvent.
    QTimer::singleShot(0, this, [this] {
        if (manejadoresActivos_ > 0) CerrarCuandoLibre();
        else close();
    });
}

void FRMTA_QUENDAL::closeEvent(QCloseEvent* evento) {
    // A close asked for by anyone while a handler is running is put off the same way.
    if (manejadoresActivos_ > 0) {
        evento->ignore();
        CerrarCuandoLibre();
        return;
    }
    // A nonzero Cancel coming back from Form_Unload keeps the window open.
    int Cancel = 0;
    Form_Unload(Cancel);
    if (Cancel != 0) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void FRMTA_QUENDAL::Form_Unload(int&) {
    // Runs only once, even if closeEvent arrives again as the program quits.
    if (descargada_) return;
    descargada_ = true;
    // The steps are given in this order: restore the pointer, close Registro, finish the
    // application, hide the window and quit the event loop.
    plataforma::EjecutarContinuando({
        [] { Utilidades().RestaurarPuntero(0); },
        [this] { SesionDB().CierraRecordset(Registro); },
        [] { FinalizarAplicacion(); },
        [this] { hide(); },
        [] { QCoreApplication::quit(); },
    });
}

// Errors of the window's own event handling end at the last resort, never inside Qt's delivery.
bool FRMTA_QUENDAL::eventFilter(QObject* objeto, QEvent* evento) {
    // When FiltrarEvento gives no result, consumido stays true and the event is dropped.
    bool consumido = true;
    plataforma::SinEscape([&] { consumido = FiltrarEvento(objeto, evento); });
    return consumido;
}

bool FRMTA_QUENDAL::FiltrarEvento(QObject* objeto, QEvent* evento) {
    const int index = IndiceDe(objeto);
    // Counts this handler for the close logic and uncounts it on every return path, exceptions
    // included.
    struct EnManejador {
        int& activos;
        explicit EnManejador(int& a) : activos(a) { ++activos; }
        ~EnManejador() { --activos; }
    } enManejador(manejadoresActivos_);
    switch (evento->type()) {
        case QEvent::KeyPress:
            // Once Cerrar is asked for, every key to the window or its boxes is swallowed.
            if (cerrando_) return true;
            if (index >= 0 || objeto == this) return TeclaPulsada(index, static_cast<QKeyEvent*>(evento));
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (index < 0) break;
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // These two reasons mean the focus moved to or from another window, such as a message
            // box.
            const bool otraVentana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
            if (evento->type() == QEvent::FocusOut) {
                // Another window (a message box) taking the keyboard is no loss of focus.
                if (otraVentana) {
                    cajaPrestada_ = index;
                } else {
                    cajaPrestada_ = -1;
                    txtFields_LostFocus(index);
                }
            } else if (!(otraVentana && index == cajaPrestada_)) {
                // The box that lent the keyboard may have been left meanwhile: it loses it now.
                if (cajaPrestada_ >= 0 && cajaPrestada_ != index) txtFields_LostFocus(cajaPrestada_);
                cajaPrestada_ = -1;
                txtFields_GotFocus(index);
            } else {
                // The box gets the focus back from the other window it lent the keyboard to.
                // Nothing was lost, so GotFocus does not run again.
                cajaPrestada_ = -1;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // While the window is closing, clicks on the boxes are swallowed.
            if (index >= 0 && cerrando_) return true;
            if (index >= 0) {
                const auto* raton = static_cast<QMouseEvent*>(evento);
                // The codes are 2 for the right button, 4 for the middle button and 1 for any
                // other button.
                const int boton = raton->button() == Qt::RightButton ? 2 : raton->button() == Qt::MiddleButton ? 4 : 1;
                const QPoint punto = raton->position().toPoint();
                txtFields_MouseDown(index, boton, plataforma::EstadoMayusculas(raton->modifiers()), plataforma::Twips(punto.x()),
                                    plataforma::Twips(punto.y()));
                // The right click has already run the lookup in txtFields_MouseDown, so the box
                // never gets it.
                if (boton == 2) return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The window's key handling first, then the box's, then the character filter; the keys the
// window acts on never reach the box's own editing.
bool FRMTA_QUENDAL::TeclaPulsada(int index, QKeyEvent* tecla) {
    // Turns the key and its modifiers into the codes the toolbar and the box handlers compare
    // against.
    const int KeyCode = plataforma::CodigoTecla(tecla->key());
    const int Shift = plataforma::EstadoMayusculas(static_cast<int>(tecla->modifiers()));
    QLineEdit* caja = Caja(index);
    Form_KeyDown(KeyCode, Shift);
    // When the window's handling moved the focus elsewhere, the key no longer belongs to the box.
    if (caja && focusWidget() == caja) txtFields_KeyDown(index, KeyCode, Shift);
    // Return, Escape and F1 to F12 are always consumed, even when no handler acted on them.
    const bool propiaDeLaVentana = KeyCode == plataforma::tecla::vbKeyReturn || KeyCode == plataforma::tecla::vbKeyEscape ||
                                   (KeyCode >= plataforma::tecla::vbKeyF1 && KeyCode <= plataforma::tecla::vbKeyF12);
    if (propiaDeLaVentana) return true;
    // If the focus has moved, or the key came to the window itself, the key goes on to Qt's normal
    // handling.
    if (!caja || focusWidget() != caja) return false;
    return AyudaFormulario().FiltrarEvento(caja, tecla);
}

// The lookup window is gone: this window is the active one again before the value is checked,
// so that the check's move to the next box happens here and the next keys arrive here.
void FRMTA_QUENDAL::VolverDeLaConsulta() {
    activateWindow();
    QApplication::setActiveWindow(this);
}

// A box without a tag has no lookup, so nothing happens, not even the signal.
void FRMTA_QUENDAL::ConsultarCampo() {
    QLineEdit* caja = Caja(IndiceActual);
    if (!caja) return;
    const QString tabla = caja->property("Tag").toString();
    if (tabla.trimmed().isEmpty()) return;
    // The signal is emitted before checking for an installed lookup, so it fires even when nothing
    // else follows.
    Q_EMIT consultaPedida(tabla);
    Lib_ClsCons3* consulta = ConsultaInstalada();
    if (!consulta) return;
    // The box that asked gets the value both times, even after the first check moved the focus.
    const int indice = IndiceActual;
    consulta->gUsarMascarasConsultas = true;
    // The lookup masks come from CONSULTAS.CVX in the application folder.
    consulta->gRutaMascaraConsultas = plataforma::RutaEnCarpeta(Utilidades().CarpetaConBarra(plataforma::CarpetaAplicacion()), QStringLiteral("CONSULTAS.CVX"));
    QString valor;
    // Box 0's tag is ta_quendal, so the code box takes this branch and asks for the codigo column.
    if (plataforma::IgualesSinMayusculas(tabla, QStringLiteral("ta_quendal"))) {
        consulta->CampoDevuelto = QStringLiteral("codigo");
        QString clave, busqueda, donde, opcional, valores;
        bool arbol = false;
        consulta->ConsultaSearch(QStringLiteral("ta_quendal"), nullptr, clave, busqueda, donde, opcional, arbol, valores);
        valor = consulta->ValorDevuelto.toString();
        VolverDeLaConsulta();
        caja->setText(valor);
        txtFields_KeyDown(indice, plataforma::tecla::vbKeyReturn, 0);
    } else {
        QString nombre = tabla, mostrar, extra, condicion;
        bool consultar = true;
        // DefinirConsulta fills valor for any other table.
        DefinirConsulta(nombre, mostrar, valor, extra, consultar, condicion);
        VolverDeLaConsulta();
    }
    // In both branches the trimmed value then goes through a simulated Enter. That runs
    // CampoValida and moves on to the next box when the check passes.
    caja->setText(valor.trimmed());
    txtFields_KeyDown(indice, plataforma::tecla::vbKeyReturn, 0);
}

}  // namespace mantenimiento
