/*
 * Works on the text boxes of a window that carry both an "Index" and a "DataField" property. Cajas
 * collects and orders them by Index, and the other methods clear, look up, fill and move the focus
 * through that ordered list. A key event goes from FiltrarEvento through CodigoAscii to
 * FiltrarTecla. FiltrarEvento acts on the box itself only when the filter changed the code.
 */
#include "helper/AyudaFormulario.h"

#include "platform/ArchivosAnsi.h"
#include "ado/Recordset.h"
#include "platform/Teclas.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace ayuda {

QList<QLineEdit*> AyudaFormulario::Cajas(const QWidget* ventana) {
    QList<QLineEdit*> cajas;
    if (!ventana) return cajas;
    for (QLineEdit* caja : ventana->findChildren<QLineEdit*>()) {
        // A box lacking either property is left out of the array, even though the window holds it.
        if (caja->property("Index").isValid() && caja->property("DataField").isValid()) cajas.append(caja);
    }
    // std::sort is not stable, so boxes sharing an Index come in no set order.
    std::sort(cajas.begin(), cajas.end(), [](QLineEdit* a, QLineEdit* b) { return a->property("Index").toInt() < b->property("Index").toInt(); });
    return cajas;
}

void AyudaFormulario::LimpiarCampos(QWidget* ventana, int primerIndice) const {
    for (QLineEdit* caja : Cajas(ventana)) {
        // Each box's own Index is compared, not its place in the list, so gaps in the numbering do
        // no harm.
        if (caja->property("Index").toInt() >= primerIndice) caja->clear();
    }
}

void AyudaFormulario::ConfigurarCampos(const QList<QLineEdit*>&, const QString&, const QString&) const {}

int AyudaFormulario::IndiceCampo(const QString& columna, const QList<QLineEdit*>& cajas) const {
    for (QLineEdit* caja : cajas) {
        // This returns the box's Index property rather than its list position; on duplicate
        // bindings, the lowest index wins.
        if (plataforma::IgualesSinMayusculas(caja->property("DataField").toString(), columna.trimmed())) return caja->property("Index").toInt();
    }
    return -1;
}

bool AyudaFormulario::EsTeclaAvance(int KeyCode) const { return KeyCode == plataforma::tecla::vbKeyReturn; }

// A focused widget that is not a QLineEdit becomes null here, and the overload then does nothing.
void AyudaFormulario::Avanzar(int KeyCode) const { Avanzar(KeyCode, qobject_cast<QLineEdit*>(QApplication::focusWidget())); }

void AyudaFormulario::Avanzar(int KeyCode, QLineEdit* actual) const {
    if (!EsTeclaAvance(KeyCode)) return;
    if (!actual || !actual->property("Index").isValid()) return;
    const QList<QLineEdit*> cajas = Cajas(actual->window());
    const qsizetype posicion = cajas.indexOf(actual);
    // The search starts after the current box and skips disabled or hidden boxes; if none follow,
    // the focus stays where it is.
    for (qsizetype i = posicion + 1; i < cajas.size(); ++i) {
        if (cajas.at(i)->isEnabled() && cajas.at(i)->isVisible()) {
            cajas.at(i)->setFocus(Qt::TabFocusReason);
            // In a window not yet active again the focus arrives later, without the selection a
            // box gets when Tab reaches it: it is made here.
            if (QApplication::focusWidget() != cajas.at(i)) cajas.at(i)->selectAll();
            return;
        }
    }
}

void AyudaFormulario::FiltrarTecla(QLineEdit*, int& KeyAscii) const {
    // For example, Tab (9) and Escape (27) become 0, while Backspace (8) and Enter (13) pass
    // through.
    if (KeyAscii < 32 && KeyAscii != plataforma::tecla::vbKeyBack && KeyAscii != plataforma::tecla::vbKeyReturn) KeyAscii = 0;
    if (KeyAscii == 127) KeyAscii = 0;
}

void AyudaFormulario::CargarCampos(const QList<QLineEdit*>& cajas, ado::Recordset& registro) const {
    const Utilidades utilidades;
    ado::Campos& campos = registro.Fields();
    for (QLineEdit* caja : cajas) {
        const QString columna = caja->property("DataField").toString();
        for (int i = 0; i < campos.Count(); ++i) {
            if (!plataforma::IgualesSinMayusculas(campos.Item(i).Name(), columna.trimmed())) continue;
            caja->setText(utilidades.ValorCampo(campos.Item(i).Value()).toString());
            // Only the first column whose name matches fills the box.
            break;
        }
    }
}

bool AyudaFormulario::FiltrarEvento(QLineEdit* caja, QKeyEvent* evento) const {
    if (!caja || !evento || caja->isReadOnly()) return false;
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString texto = evento->text();
    const bool retroceso = evento->key() == Qt::Key_Backspace;
    // Backspace passes with any text; any other key must type exactly one printable character.
    if (!retroceso && (texto.size() != 1 || !texto.at(0).isPrint())) return false;
    const int original = plataforma::CodigoAscii(evento->key(), texto);
    if (original == 0) return false;  // a character the original could not receive: the box takes it
    int KeyAscii = original;
    FiltrarTecla(caja, KeyAscii);
    // An unchanged code leaves the event to the box, so the character is not typed twice.
    if (KeyAscii == original) return false;
    if (KeyAscii == plataforma::tecla::vbKeyBack) {
        caja->backspace();
    } else if (KeyAscii >= 32) {
        // insert() replaces the selection and keeps within the maximum length.
        caja->insert(plataforma::DecodificarAnsi(QByteArray(1, static_cast<char>(KeyAscii))));
    }
    // A code cancelled to 0 takes neither branch, so returning true swallows the key.
    return true;
}

}  // namespace ayuda
