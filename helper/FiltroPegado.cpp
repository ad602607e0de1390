// The filter of pasted and dropped text in the suite's boxes.
#include "FiltroPegado.h"

#include "ArchivosAnsi.h"

#include <QLineEdit>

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

void AplicarFiltroPegado(QLineEdit* caja) {
    if (!caja || caja->property("FiltroPegado").toBool()) return;
    caja->setProperty("FiltroPegado", true);
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& texto) {
        const QString limpio = TextoTecleable(texto);
        if (limpio == texto) return;
        // The cursor stays after what was left of the text before it.
        const int cursor = static_cast<int>(TextoTecleable(texto.left(caja->cursorPosition())).size());
        caja->setText(limpio);
        caja->setCursorPosition(cursor);
    });
}
