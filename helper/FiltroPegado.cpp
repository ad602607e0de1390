// The filter of pasted and dropped text in the suite's boxes.
#include "helper/FiltroPegado.h"

#include "platform/ArchivosAnsi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace ayuda {

QString TextoTecleable(const QString& texto) {
    const QString compuesto = texto.normalized(QString::NormalizationForm_C);
    QString resultado;
    resultado.reserve(compuesto.size());
    for (const QChar c : compuesto) {
        const unsigned char ansi = plataforma::ByteAnsi(c);
        if (ansi >= 32 && ansi != 127) resultado.append(c);
    }
    return resultado;
}

namespace {

// The box's own limit while a paste is under way (its maxLength is lifted meanwhile); 0 when none.
const char* const LimiteDurantePegado = "LimiteDurantePegado";

// Every way text arrives in a box other than by a typed key: the paste keys, the context menu,
// the middle button and a drop.
bool EsPegado(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::KeyPress: return static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste);
        case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
        case QEvent::ContextMenu:
        case QEvent::Drop: return true;
        default: return false;
    }
}

// Lifts the box's length limit while the box handles a paste, so the filter sees the whole pasted
// text first and the limit then cuts only what the box keeps.
class LimiteTrasFiltro final : public QObject {
public:
    explicit LimiteTrasFiltro(QLineEdit* caja) : QObject(caja), caja_(caja) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != caja_ || !EsPegado(evento) || caja_->property(LimiteDurantePegado).toInt() > 0) return false;
        const int limite = caja_->maxLength();
        caja_->setProperty(LimiteDurantePegado, limite);
        CambiarLimite(32767);
        static_cast<QObject*>(caja_)->event(evento);
        CambiarLimite(limite);
        caja_->setProperty(LimiteDurantePegado, 0);
        return true;
    }

private:
    // A new limit sets the text again, which loses the selection and the cursor: both are kept.
    void CambiarLimite(int limite) {
        const int cursor = caja_->cursorPosition(), inicio = caja_->selectionStart(), largo = caja_->selectionLength();
        caja_->setMaxLength(limite);
        if (largo <= 0) caja_->setCursorPosition(cursor);
        else if (cursor == inicio) caja_->setSelection(inicio + largo, -largo);
        else caja_->setSelection(inicio, largo);
    }

    QLineEdit* caja_;
};

}  // namespace

void AplicarFiltroPegado(QLineEdit* caja) {
    if (!caja || caja->property("FiltroPegado").toBool()) return;
    caja->setProperty("FiltroPegado", true);
    caja->installEventFilter(new LimiteTrasFiltro(caja));
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& texto) {
        QString limpio = TextoTecleable(texto);
        // The cursor stays after what was left of the text before it.
        int cursor = static_cast<int>(TextoTecleable(texto.left(caja->cursorPosition())).size());
        // What does not fit is cut from the end of the pasted part, as the box cuts a paste.
        const int limite = caja->property(LimiteDurantePegado).toInt();
        if (limite > 0 && limpio.size() > limite) {
            const int sobra = std::min(static_cast<int>(limpio.size()) - limite, cursor);
            limpio.remove(cursor - sobra, sobra);
            cursor -= sobra;
            if (limpio.size() > limite) limpio.truncate(limite);
        }
        if (limpio == texto) return;
        caja->setText(limpio);
        caja->setCursorPosition(std::min(cursor, static_cast<int>(limpio.size())));
    });
}

}  // namespace ayuda
