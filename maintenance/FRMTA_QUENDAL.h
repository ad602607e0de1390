// "Tipos de Vehiculos": the program's window, which maintains TA_QUENDAL (code and description)
// by keyboard in two states: code entry (only the code box open, the next free code proposed)
// and detail editing (every box open, once the code check has decided between a new record and
// an existing one). The action toolbar turns buttons and function keys into action words.
//
// Keys: the window sees every key before its boxes through an event filter on its own widgets
// (never application-wide, so a message box keeps its own keys), passes it to the toolbar's key
// analysis and then to the box's handler; characters typed into a box go through the helper's
// key filter. A message box opening is not the box losing the focus.
#pragma once

#include "ado/Recordset.h"

#include <QString>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>
#include <cstdint>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
namespace barra {
class UtilCx;
}

namespace mantenimiento {

class ConsultaCompartida;

class FRMTA_QUENDAL final : public QWidget {
    Q_OBJECT
public:
    // `gConsulta` receives the connection at load (none: nothing to wire).
    explicit FRMTA_QUENDAL(ConsultaCompartida* gConsulta = nullptr, QWidget* padre = nullptr);
    ~FRMTA_QUENDAL() override;

    // Controls.
    barra::UtilCx* UtilCx1 = nullptr;
    QFrame* FrmDatos = nullptr;
    std::array<QLineEdit*, 2> txtFields{};  // 0 the code (codigo), 1 the description (descripcion)
    std::array<QLabel*, 11> lblLabels{};    // only 3, 6, 8 and 10 exist

    // Window state.
    bool Nuevo = false;
    bool Baja = false;
    bool Modificacion = false;
    bool Grabando = false;
    int16_t IndiceActual = 0;
    QString TablaActiva;
    bool HayError = false;
    ado::Recordset Registro;

    // The start-up, the skin and the first state. Start-up failures end the program.
    void Form_Load();
    void Inicializa();
    void InicializaDetalle();
    void DetalleOn(bool Off);
    void UtilCx1_click(const QString& BTag);
    void Form_KeyDown(int KeyCode, int Shift);
    // Shutdown: the exit stamp on the access row, the shared objects released, the program ends.
    void Form_Unload(int& Cancel);

    // Field events and validation.
    void txtFields_GotFocus(int index);
    void txtFields_LostFocus(int index);
    void txtFields_KeyDown(int index, int KeyCode, int Shift);
    void txtFields_MouseDown(int index, int Button, int Shift, int X, int Y);
    void CampoValida(int index, QLineEdit* Texto);
    bool Datosvalidos();

    // Record persistence.
    void AbrirRecordset(const QString& tabla);
    void CargarRegistro();
    void GrabarRegistro();

    // The lookup of the focused box's table; only a box with a tag has one.
    void ConsultarCampo();

    // The box of an index, nullptr outside the array.
    QLineEdit* Caja(int index) const;

Q_SIGNALS:
    // ConsultarCampo starts the lookup of `tabla` (the box's tag); it runs through the installed
    // lookup object, and with none installed this signal is all that happens.
    void consultaPedida(const QString& tabla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool FiltrarEvento(QObject* objeto, QEvent* evento);
    void closeEvent(QCloseEvent* evento) override;

private:
    int IndiceDe(const QObject* objeto) const;
    bool TeclaPulsada(int index, QKeyEvent* tecla);
    void FocoEnCodigo();
    bool BuscarRegistro();  // puts Registro on the code on screen; false when it is not stored
    void PosicionarRegistro();
    void CerrarCuandoLibre();
    void VolverDeLaConsulta();

    ConsultaCompartida* gConsulta_ = nullptr;
    bool descargada_ = false;
    int cajaPrestada_ = -1;
    int manejadoresActivos_ = 0;  // handlers of the window running now (nested ones included)
    bool cerrando_ = false;       // "CERRAR" was asked for: no more keys until the window closes  // the box whose focus went to another window, until it comes back

    // Several operators on one table: the stored row as the code check showed it (every column),
    // so that a save or a delete finds what someone else changed or deleted meanwhile. Empty
    // when no stored row was shown (a new code).
    std::vector<std::pair<QString, QVariant>> leido_;
    void GuardarLeido();
    // The columns of Registro's row (positioned) that someone else changed since it was shown:
    // "column: stored value" lines. While `escribiendo` (its pending values assigned) a column
    // that already holds what this save writes is no change (a repeat after a lost reply finds
    // its own values).
    QStringList CambiosAjenos(bool escribiendo);
    // The stored row, accepted by the operator, becomes what was shown.
    void AceptarGuardado();
    // A code typed over the one shown names another record: nothing of it was shown.
    void OlvidarLeidoDeOtroCodigo();
    // Asks before writing over (or deleting) a row someone else changed; true to go on.
    bool ConfirmarSobreCambios(const QStringList& cambios, bool borrar);
    // Asks before storing again a row someone else deleted; true to store it.
    bool ConfirmarRegrabar();
};

}  // namespace mantenimiento
