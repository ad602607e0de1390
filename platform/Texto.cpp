/*
 * Implements case-insensitive compare, search and replace over QString, the original's 1-based
 * Mid, Left and Right with their argument errors, Val's leading-number parse, and CInt's rounding
 * with an overflow check.
 */
#include "platform/Texto.h"

#include "platform/ErrorEjecucion.h"

#include <cmath>

namespace plataforma {

bool IgualesSinMayusculas(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

qsizetype BuscarSinMayusculas(const QString& texto, const QString& buscado, qsizetype desde) {
    // A negative start is read as 0; a start beyond the end finds nothing, even for an empty
    // search text.
    if (desde < 0) desde = 0;
    if (desde > texto.size()) return -1;
    return texto.indexOf(buscado, desde, Qt::CaseInsensitive);
}

bool ContieneSinMayusculas(const QString& texto, const QString& buscado) { return texto.contains(buscado, Qt::CaseInsensitive); }

QString ReemplazarSinMayusculas(const QString& texto, const QString& que, const QString& por) {
    if (que.isEmpty()) return texto;
    QString resultado = texto;
    return resultado.replace(que, por, Qt::CaseInsensitive);
}

QString Mid(const QString& texto, qsizetype inicio, qsizetype largo) {
    // Start 1 is the first character: Mid("abcdef", 2, 3) is "bcd"; a start past the end gives an
    // empty text, and -1 or a length past the end takes the rest.
    if (inicio < 1) Lanzar(errores::ArgumentoNoValido);
    if (largo < -1) Lanzar(errores::ArgumentoNoValido);
    if (inicio > texto.size()) return QString();
    return largo == -1 ? texto.mid(inicio - 1) : texto.mid(inicio - 1, largo);
}

QString Left(const QString& texto, qsizetype largo) {
    if (largo < 0) Lanzar(errores::ArgumentoNoValido);
    return texto.left(largo);
}

QString Right(const QString& texto, qsizetype largo) {
    if (largo < 0) Lanzar(errores::ArgumentoNoValido);
    return texto.right(largo);
}

double Val(const QString& texto) {
    QString limpio;
    for (QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) limpio += c;
    }
    // Hex and octal prefixes read digits until the first one invalid for the base; "&H1FZ" is 31
    // and "&H" alone is 0.
    if (limpio.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || limpio.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = limpio.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        qsizetype i = 2;
        double valor = 0;
        for (; i < limpio.size(); ++i) {
            const int digito = QString(limpio.at(i)).toInt(nullptr, base);
            if (digito == 0 && limpio.at(i) != QLatin1Char('0')) break;
            valor = valor * base + digito;
        }
        return valor;
    }
    qsizetype i = 0;
    QString numero;
    // Only one sign, one point and ASCII digits are kept: "-3.5.2" reads "-3.5".
    if (i < limpio.size() && (limpio.at(i) == QLatin1Char('-') || limpio.at(i) == QLatin1Char('+'))) numero += limpio.at(i++);
    bool punto = false, digitos = false;
    for (; i < limpio.size(); ++i) {
        const QChar c = limpio.at(i);
        if (c.isDigit() && c.unicode() < 128) { numero += c; digitos = true; }
        else if (c == QLatin1Char('.') && !punto) { numero += c; punto = true; }
        else break;
    }
    if (!digitos) return 0;
    // An exponent may be written with e or D; "1D2" is 100, while "1e" drops the letter for lack
    // of digits and is 1.
    if (i < limpio.size() && (limpio.at(i) == QLatin1Char('e') || limpio.at(i) == QLatin1Char('E') ||
                              limpio.at(i) == QLatin1Char('d') || limpio.at(i) == QLatin1Char('D'))) {
        QString exponente = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < limpio.size() && (limpio.at(j) == QLatin1Char('-') || limpio.at(j) == QLatin1Char('+'))) exponente += limpio.at(j++);
        qsizetype inicioDigitos = j;
        while (j < limpio.size() && limpio.at(j).isDigit() && limpio.at(j).unicode() < 128) exponente += limpio.at(j++);
        if (j > inicioDigitos) numero += exponente;
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0;
}

}  // namespace plataforma

namespace plataforma {

int16_t EnteroCorto(double valor) {
    const double redondeado = std::nearbyint(valor);  // the default rounding mode: half to even
    // NaN fails both comparisons and raises overflow; 2.5 gives 2, 3.5 gives 4, and 32767.5 rounds
    // to 32768 and raises error 6.
    if (!(redondeado >= -32768.0 && redondeado <= 32767.0)) Lanzar(errores::Desbordamiento);
    return static_cast<int16_t>(redondeado);
}

}  // namespace plataforma
