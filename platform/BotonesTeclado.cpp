/*
 * Gives Qt push buttons and message boxes Windows-style keyboard handling through event filters.
 * One shared, stateless FiltroBoton is installed on every prepared button. On focus-in it makes
 * the window draw focus frames, and it turns an unmodified Enter into a click. PrepararCajaTeclado
 * adds one FiltroFlechas per box, owned by the box, so the arrow keys move the focus among the
 * box's buttons; it also prepares each of those push buttons with the shared filter. CrearBoton
 * returns a button already prepared and stripped of default status.
 */
#include "platform/BotonesTeclado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace plataforma {

namespace {

// Only a bare Enter counts. The keypad modifier is masked out so the keypad's Enter matches too,
// while Shift+Enter or Ctrl+Enter fall through to normal handling.
bool EsEnter(const QKeyEvent* tecla) {
    return (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
           (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// One filter for every prepared button: it holds no state of its own.
class FiltroBoton final : public QObject {
public:
    // Objects that are not push buttons pass through untouched. Enter on a disabled button is
    // still consumed, so it neither clicks nor reaches the dialog.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* boton = qobject_cast<QPushButton*>(objeto);
        if (!boton) return false;
        if (evento->type() == QEvent::FocusIn) {
            // Qt draws the focus frame only after a keyboard focus change; the original always does.
            boton->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            // Repaints so the frame appears at once rather than at the next paint.
            boton->update();
        } else if (evento->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(evento))) {
            if (boton->isEnabled()) boton->click();
            return true;
        }
        return false;
    }
};

// A function-local static, built on first use and shared by every prepared button of every window.
FiltroBoton& Filtro() {
    static FiltroBoton filtro;
    return filtro;
}

// Left/Up and Right/Down walk the box's buttons in their order, wrapping around.
class FiltroFlechas final : public QObject {
public:
    // Parented to the box, so it is destroyed along with it.
    explicit FiltroFlechas(QMessageBox* caja) : QObject(caja), caja_(caja) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        int paso = 0;
        if (tecla == Qt::Key_Left || tecla == Qt::Key_Up) paso = -1;
        else if (tecla == Qt::Key_Right || tecla == Qt::Key_Down) paso = 1;
        if (paso == 0) return false;
        const QList<QAbstractButton*> botones = caja_->buttons();
        const qsizetype actual = botones.indexOf(qobject_cast<QAbstractButton*>(objeto));
        // Arrows are swallowed even when there is nowhere to go, as in a single-button box, so
        // they do nothing there.
        if (actual < 0 || botones.size() < 2) return true;
        // Adding the size before the modulo keeps the index non-negative: with 3 buttons, Left
        // from index 0 gives (0 - 1 + 3) % 3 = 2, the last. TabFocusReason makes the move count as
        // a keyboard focus change.
        botones.at((actual + paso + botones.size()) % botones.size())->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QMessageBox* caja_;
};

}  // namespace

void PrepararBotonTeclado(QPushButton* boton) { boton->installEventFilter(&Filtro()); }

QPushButton* CrearBoton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    // Neither auto-default nor default, so Enter in a text box of the same window presses nothing;
    // only Enter on the focused button, through the filter, clicks it.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    PrepararBotonTeclado(boton);
    return boton;
}

void PrepararCajaTeclado(QMessageBox* caja) {
    auto* flechas = new FiltroFlechas(caja);
    for (QAbstractButton* b : caja->buttons()) {
        b->installEventFilter(flechas);
        if (auto* boton = qobject_cast<QPushButton*>(b)) PrepararBotonTeclado(boton);
    }
}

}  // namespace plataforma
