/*
 * The base dialog that both lookup windows derive from. It is modal, it builds the bottom button
 * frame and wires each button to its handler, and it maps keys typed in search boxes. Cancelling
 * clears every result and hides the window. reject sends Esc and the close button down the same
 * path.
 */
#include "lookup/VentanaConsulta.h"

#include "platform/BotonesTeclado.h"
#include "platform/Teclas.h"
#include "platform/UltimoRecurso.h"
#include "shell/MensajeError.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

using inicio::MensajeError;

namespace tecla = plataforma::tecla;

namespace consultas {

VentanaConsulta::VentanaConsulta(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Consulta..."));
    setModal(true);
}

void VentanaConsulta::CrearBotones() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CmdAceptar = plataforma::CrearBoton(Frame1, "CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = plataforma::CrearBoton(Frame1, "CmdCancelar", QStringLiteral("&Cancelar"));
    CmdNueva = plataforma::CrearBoton(Frame1, "CmdNueva", QStringLiteral("&Nueva Busqueda"));
    // No error unwinds through Qt from a slot: one nobody handles goes to the last resort.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdAceptar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdCancelar_Click(); }); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdNueva_Click(); }); });
}

void VentanaConsulta::PrepararCajaBusqueda(QComboBox* caja) {
    caja->setEditable(true);
    // NoInsert keeps typed searches from being added to the box's list.
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
}

VentanaConsulta::TeclaEnCaja VentanaConsulta::EnCajaBusqueda(int KeyCode) {
    // F5 starts a new search, and Up, Down, Page Up and Page Down move to the list. Return is
    // swallowed, and any other key is left to the box.
    if (KeyCode == tecla::vbKeyF5) return TeclaEnCaja::NuevaBusqueda;
    if (KeyCode == tecla::vbKeyUp || KeyCode == tecla::vbKeyDown || KeyCode == tecla::vbKeyPageUp || KeyCode == tecla::vbKeyPageDown) {
        return TeclaEnCaja::IrALaLista;
    }
    // Enter in a search box presses nothing.
    return KeyCode == tecla::vbKeyReturn ? TeclaEnCaja::Ignorada : TeclaEnCaja::Propia;
}

plataforma::Respuesta VentanaConsulta::SegunOperador(const plataforma::ErrorEjecucion& error, const char* rutina) {
    // The error box is given the routine's name, and its returned code is turned into the answer.
    return plataforma::RespuestaDesdeCodigo(MensajeError(error, std::nullopt, QString::fromLatin1(rutina)));
}

void VentanaConsulta::CmdCancelar_Click() {
    // The caller's result, the returned fields and the values are all emptied before the window
    // hides.
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    // The window is hidden rather than closed, so the caller can still read its fields.
    hide();
}

void VentanaConsulta::reject() { CmdCancelar_Click(); }

}  // namespace consultas
