/*
 * Stands in for message and input boxes. While the object lives it is installed as the platform's
 * dialog handler and holds a queue of expected boxes, filled by espera, esperaConTexto and
 * esperaEntrada. Each MsgBox or InputBox call takes the front entry, checks it and returns its
 * scripted answer, so boxes must appear in the order they were queued. A call that finds nothing
 * queued, or an entry of the other kind, fails the test and falls back to a default answer, and
 * entries still queued at destruction fail too.
 */
#include "tests/support/DialogosGuionados.h"

#include <gtest/gtest.h>

DialogosGuionados::DialogosGuionados() { plataforma::InstalarDialogos(this); }

DialogosGuionados::~DialogosGuionados() {
    // The handler is removed before leftover entries are reported, so no later box reaches this
    // object.
    plataforma::InstalarDialogos(nullptr);
    for (const Caja& c : esperados_) {
        ADD_FAILURE() << "Caja esperada y no mostrada: " << c.titulo.toStdString() << " | " << c.texto.toStdString();
    }
}

DialogosGuionados& DialogosGuionados::espera(const QString& titulo, const QString& texto, int estilo, int respuesta) {
    esperados_.push_back(Caja{false, false, titulo, texto, estilo, respuesta, {}});
    return *this;
}

DialogosGuionados& DialogosGuionados::esperaConTexto(const QString& fragmento, int respuesta) {
    // A partial entry matches on a text fragment only. Its style of -1 means the style is not
    // checked.
    esperados_.push_back(Caja{false, true, {}, fragmento, -1, respuesta, {}});
    return *this;
}

DialogosGuionados& DialogosGuionados::esperaEntrada(const QString& titulo, const QString& respuesta) {
    esperados_.push_back(Caja{true, false, titulo, {}, -1, 0, respuesta});
    return *this;
}

int DialogosGuionados::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    // Every call is recorded, including unexpected ones.
    vistos_.append(QStringLiteral("%1|%2|%3").arg(titulo, texto).arg(estilo));
    if (esperados_.empty() || esperados_.front().entrada) {
        ADD_FAILURE() << "Caja inesperada: " << titulo.toStdString() << " | " << texto.toStdString() << " | " << estilo;
        return plataforma::RespuestaPorDefecto(estilo);
    }
    // The entry is copied before it is popped because it is still needed after it leaves the
    // queue.
    const Caja c = esperados_.front();
    esperados_.pop_front();
    if (c.parcial) {
        EXPECT_TRUE(texto.contains(c.texto)) << "texto: " << texto.toStdString() << "\nesperado dentro: " << c.texto.toStdString();
    } else {
        EXPECT_EQ(titulo.toStdString(), c.titulo.toStdString());
        EXPECT_EQ(texto.toStdString(), c.texto.toStdString());
        // A style of -1 in a full entry skips the style check.
        if (c.estilo != -1) {
            EXPECT_EQ(estilo, c.estilo) << texto.toStdString();
        }
    }
    return c.respuesta;
}

QString DialogosGuionados::InputBox(const QString& texto, const QString& titulo, const QString& defecto) {
    vistos_.append(QStringLiteral("%1|%2|entrada").arg(titulo, texto));
    if (esperados_.empty() || !esperados_.front().entrada) {
        ADD_FAILURE() << "Entrada inesperada: " << titulo.toStdString() << " | " << texto.toStdString();
        // An unexpected input box returns the caller's default text.
        return defecto;
    }
    const Caja c = esperados_.front();
    esperados_.pop_front();
    EXPECT_EQ(titulo.toStdString(), c.titulo.toStdString());
    return c.textoRespuesta;
}
