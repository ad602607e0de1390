// The exact decimal of numeric/decimal columns: text in and out, and its QVariant conversions.
#include "ado/Decimal.h"

#include <QLocale>
#include <cmath>
#include <mutex>

namespace ado {

namespace {

// Computes 10^n by repeated multiplication at compile time. Tope, 10^28, is the smallest magnitude
// with 29 digits.
constexpr unsigned __int128 Potencia10(int n) {
    unsigned __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
constexpr unsigned __int128 Tope = Potencia10(Decimal::DigitosMaximos);

template <class Caracter>
bool Leer(const Caracter* p, size_t n, unsigned __int128& magnitud, bool& negativo, uint8_t& escala) {
    size_t i = 0;
    while (i < n && p[i] == ' ') ++i;
    negativo = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) negativo = p[i++] == '-';
    magnitud = 0;
    int significativos = 0, fraccion = 0, descartado = -1;
    bool punto = false, digitos = false;
    for (; i < n; ++i) {
        const auto c = p[i];
        if (c == '.' && !punto) { punto = true; continue; }
        if (c < '0' || c > '9') break;
        digitos = true;
        const int d = static_cast<int>(c - '0');
        if (!punto) {
            // Leading integer zeros are skipped and not counted, so "000123" uses 3 of the 28
            // digits.
            if (magnitud == 0 && d == 0) continue;
            // A 29th integer digit makes the whole parse fail rather than round.
            if (significativos == Decimal::DigitosMaximos) return false;  // the integer part does not fit
            magnitud = magnitud * 10 + static_cast<unsigned>(d);
            ++significativos;
        } else if (significativos == Decimal::DigitosMaximos || fraccion == Decimal::DigitosMaximos) {
            if (descartado < 0) descartado = d;
        } else {
            magnitud = magnitud * 10 + static_cast<unsigned>(d);
            // Fraction zeros before the first non-zero digit raise the scale but are not
            // significant. The scale itself is capped at 28 by the branch above.
            if (magnitud != 0) ++significativos;
            ++fraccion;
        }
    }
    while (i < n && p[i] == ' ') ++i;
    // At least one digit is required, and nothing but spaces may follow the number, so "." and
    // "12a" both fail.
    if (!digitos || i != n) return false;
    // Rounds half away from zero on the magnitude. A carry to 10^28 drops one fraction digit: "0."
    // followed by 28 nines and then a 5 becomes 10^27 at scale 27, that is 1. With no fraction to
    // drop, the value does not fit and the parse fails.
    if (descartado >= 5 && ++magnitud == Tope) {
        if (fraccion == 0) return false;
        magnitud /= 10;
        --fraccion;
    }
    escala = static_cast<uint8_t>(fraccion);
    // Negative zero is normalised, so "-0" equals "0".
    if (magnitud == 0) negativo = false;
    return true;
}

}  // namespace

std::optional<Decimal> Decimal::DeTexto(QStringView texto) {
    Decimal d;
    if (!Leer(texto.utf16(), static_cast<size_t>(texto.size()), d.magnitud_, d.negativo_, d.escala_)) return std::nullopt;
    return d;
}

std::optional<Decimal> Decimal::DeTexto(const char* texto, size_t largo) {
    Decimal d;
    if (!Leer(texto, largo, d.magnitud_, d.negativo_, d.escala_)) return std::nullopt;
    return d;
}

std::optional<Decimal> Decimal::DeReal(double numero) {
    if (!std::isfinite(numero)) return std::nullopt;
    // Qt writes the shortest fixed-notation text that reads back as the same double, and that text
    // is parsed. For example, 0.1 becomes magnitude 1 at scale 1.
    return DeTexto(QString::number(numero, 'f', QLocale::FloatingPointShortest));
}

QString Decimal::texto() const {
    char digitos[64];
    int n = 0;
    unsigned __int128 m = magnitud_;
    do {
        // Digits are stored least significant first.
        digitos[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    while (n <= escala_) digitos[n++] = '0';
    // digitos holds the number backwards; the fraction's trailing zeros come first.
    int desde = 0;
    while (desde < escala_ && digitos[desde] == '0') ++desde;
    QString t;
    t.reserve(n + 2);
    if (negativo_) t += QLatin1Char('-');
    for (int k = n - 1; k >= desde; --k) {
        if (k == escala_ - 1) t += QLatin1Char('.');
        t += QLatin1Char(digitos[k]);
    }
    return t;
}

double Decimal::real() const { return texto().toDouble(); }

bool Decimal::operator==(const Decimal& otro) const {
    auto normal = [](unsigned __int128 m, int escala) {
        // Equality ignores trailing fraction zeros: 150 at scale 2 and 15 at scale 1 both
        // normalise to (15, 1).
        while (escala > 0 && m % 10 == 0) { m /= 10; --escala; }
        return std::pair(m, escala);
    };
    return negativo_ == otro.negativo_ && normal(magnitud_, escala_) == normal(otro.magnitud_, otro.escala_);
}

void RegistrarDecimal() {
    // call_once registers the converters exactly once, whatever the number of calls or threads.
    static std::once_flag una;
    std::call_once(una, [] {
        QMetaType::registerConverter<Decimal, QString>(&Decimal::texto);
        QMetaType::registerConverter<Decimal, double>(&Decimal::real);
        // Integer conversions round the double half away from zero, so 2.5 gives 3 and -2.5 gives
        // -3.
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal& d) { return static_cast<qlonglong>(std::llround(d.real())); });
        QMetaType::registerConverter<Decimal, int>([](const Decimal& d) { return static_cast<int>(std::lround(d.real())); });
    });
}

}  // namespace ado
