#include "tools/FilasJson.h"

#include "ado/Resultado.h"
#include "json/JsonEstricto.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace velmoradb {

namespace {

// A value as the column's type reads it from JSON: numbers as their exact digits, everything else
// as a string in the text form the server's types take.
void EscribirValor(QString& salida, const QVariant& valor) {
    const int id = valor.typeId();
    if (id == QMetaType::fromType<plataforma::Decimal>().id()) {
        salida += valor.value<plataforma::Decimal>().Texto();
        return;
    }
    switch (id) {
        case QMetaType::Bool: salida += valor.toBool() ? QLatin1Char('1') : QLatin1Char('0'); return;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort: case QMetaType::LongLong:
            salida += QString::number(valor.toLongLong());
            return;
        case QMetaType::ULongLong: salida += QString::number(valor.toULongLong()); return;
        case QMetaType::Double: case QMetaType::Float: {
            const double d = valor.toDouble();
            // JSON has no infinities nor NaN; the server's floating types read them as these texts.
            if (std::isnan(d)) json::EscribirTextoJson(salida, u"NaN");
            else if (std::isinf(d)) json::EscribirTextoJson(salida, d > 0 ? u"Infinity" : u"-Infinity");
            else salida += QLocale::c().toString(d, 'g', QLocale::FloatingPointShortest);
            return;
        }
        case QMetaType::QDateTime: json::EscribirTextoJson(salida, ado::TextoDeFecha(valor.toDateTime())); return;
        case QMetaType::QByteArray:
            json::EscribirTextoJson(salida, QString(QLatin1String("\\x") + QLatin1String(valor.toByteArray().toHex())));
            return;
        default: json::EscribirTextoJson(salida, valor.toString()); return;
    }
}

}  // namespace

FilasJson::FilasJson(const QStringList& claves) {
    for (const QString& clave : claves) {
        QString escrita;
        json::EscribirTextoJson(escrita, clave);
        claves_ << escrita + QLatin1Char(':');
    }
}

void FilasJson::agregar(const QVariant* valores) {
    texto_ += filas_ == 0 ? QLatin1Char('[') : QLatin1Char(',');
    texto_ += QLatin1Char('{');
    bool primero = true;
    for (qsizetype j = 0; j < claves_.size(); ++j) {
        const QVariant& v = valores[j];
        // A member left out is read as null, and the text is shorter than with each null written.
        if (!v.isValid() || v.isNull()) continue;
        if (!primero) texto_ += QLatin1Char(',');
        primero = false;
        texto_ += claves_[j];
        EscribirValor(texto_, v);
    }
    texto_ += QLatin1Char('}');
    ++filas_;
}

QString FilasJson::tomar() {
    QString texto = std::move(texto_);
    texto_ = QString();
    texto_.reserve(texto.size());
    if (filas_ == 0) texto = QStringLiteral("[");
    texto += QLatin1Char(']');
    filas_ = 0;
    return texto;
}

}  // namespace velmoradb
