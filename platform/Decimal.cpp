// Reading and writing the exact decimal: digits gathered in 128 bits, then rounded into the
// bound and the scale the rules allow.
#include "platform/Decimal.h"

#include "platform/ErrorEjecucion.h"

#include <QLocale>
#include <cmath>
#include <mutex>

namespace plataforma {

namespace {

using u128 = unsigned __int128;

// 64 bits: the digits gather nineteen at a time, and 128-bit products cost more.
constexpr uint64_t Potencia10(int n) {
    // Called here with n from 0 to 19 only; 10^19 still fits in 64 bits.
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

constexpr int DigitosGuardados = 30;  // 10^30 still fits in 128 bits with room for one more digit
// Exponent digits stop adding once this is reached, which is enough: past it a nonzero value
// either overflows or rounds to zero.
constexpr int64_t ExponenteMaximo = 1000000;

enum class Fallo : uint8_t { Ninguno, NoEsNumero, NoCabe };

// One parse's outcome: a mantissa below the rules' bound with its scale and sign, or why parsing
// failed.
struct Lectura {
    u128 mantisa = 0;
    int escala = 0;
    bool negativo = false;
    Fallo fallo = Fallo::Ninguno;
};

template <class Caracter>
bool EsDigito(Caracter c) {
    return c >= '0' && c <= '9';
}

template <class Caracter>
Lectura Leer(const Caracter* c, const Caracter* fin, const ReglasDecimal& reglas) {
    Lectura r;
    // Records the failure and hands back the partial result; callers look only at fallo.
    auto fallar = [&](Fallo f) {
        r.fallo = f;
        return r;
    };
    if (reglas.blancosAlrededor) {
        while (c < fin && *c == ' ') ++c;
        while (fin > c && fin[-1] == ' ') --fin;
    }
    if (c < fin && (*c == '+' || *c == '-')) r.negativo = *c++ == '-';

    // Digits gather in 64 bits, nineteen at a time, and only then join the 128-bit mantissa.
    u128 m = 0;
    uint64_t parte = 0;
    int enParte = 0;
    int guardados = 0;
    // guardados counts significant digits kept, up to 30; enParte counts those still waiting in
    // parte.
    auto guardar = [&](int d) {
        parte = parte * 10 + uint64_t(d);
        ++guardados;
        if (++enParte == 19) {
            m = m * Potencia10(19) + parte;
            parte = 0;
            enParte = 0;
        }
    };
    // The power of ten still to apply to the kept digits: +1 for each integer digit dropped, -1
    // for each fraction digit kept or leading fraction zero.
    int64_t exponente = 0;
    bool hayDigitos = false;
    // The first digit that did not fit and whether any later one was not zero decide the rounding.
    int primeroPerdido = 0;
    bool restoPerdido = false;
    bool perdioAlguno = false;
    auto perder = [&](int d) {
        if (!perdioAlguno) primeroPerdido = d;
        else restoPerdido = restoPerdido || d != 0;
        perdioAlguno = true;
    };

    for (; c < fin && EsDigito(*c); ++c) {
        hayDigitos = true;
        const int d = *c - '0';
        // Leading zeros of the integer part are skipped, so they take none of the 30 slots.
        if (guardados == 0 && d == 0) continue;
        if (guardados < DigitosGuardados) {
            guardar(d);
        } else {
            // An integer digit past the thirtieth is dropped, but its place value survives through
            // exponente.
            perder(d);
            ++exponente;
        }
    }
    if (c < fin && *c == '.') {
        for (++c; c < fin && EsDigito(*c); ++c) {
            hayDigitos = true;
            const int d = *c - '0';
            // Zeros after the point and before any significant digit only shift the scale: "0.005"
            // keeps mantissa 5 with exponente -3.
            if (guardados == 0 && d == 0) {
                --exponente;
            } else if (guardados < DigitosGuardados) {
                guardar(d);
                --exponente;
            } else {
                // Fraction digits past the thirtieth only feed the rounding; they carry no place
                // value worth keeping.
                perder(d);
            }
        }
    }
    // A lone sign or "." has no digits and is rejected, while ".5" and "5." pass.
    if (!hayDigitos) return fallar(Fallo::NoEsNumero);
    // Flushes the digits still held in parte.
    m = m * Potencia10(enParte) + parte;
    if (reglas.exponente && c < fin && (*c == 'e' || *c == 'E')) {
        ++c;
        bool exponenteNegativo = false;
        if (c < fin && (*c == '+' || *c == '-')) exponenteNegativo = *c++ == '-';
        // After e or E, and an optional sign, at least one digit must follow.
        if (c == fin || !EsDigito(*c)) return fallar(Fallo::NoEsNumero);
        int64_t e = 0;
        for (; c < fin && EsDigito(*c); ++c)
            if (e < ExponenteMaximo) e = e * 10 + (*c - '0');
        exponente += exponenteNegativo ? -e : e;
    }
    // Any leftover character, such as a second point or a trailing letter, makes the whole text no
    // number.
    if (c != fin) return fallar(Fallo::NoEsNumero);

    // With a positive exponent the scale stays 0 and the mantissa grows; reaching the bound at any
    // step is overflow. A zero mantissa is plain zero at any exponent.
    if (exponente > 0) {
        if (m == 0) return r;
        for (int64_t i = 0; i < exponente; ++i) {
            m *= 10;
            if (m >= reglas.tope) return fallar(Fallo::NoCabe);
        }
        // Digits lost while gathering make the integer too long for any bound anyway.
        if (perdioAlguno) return fallar(Fallo::NoCabe);
        r.mantisa = m;
        return r;
    }

    int64_t escala = -exponente;
    if (escala > Decimal::DigitosMaximos + DigitosGuardados + 2) {
        // Far below the smallest step: every gathered digit is lost and the value rounds to zero.
        r.escala = Decimal::DigitosMaximos;
        return r;
    }
    // Drops low digits one at a time until the scale is at most 28 and the mantissa is under the
    // bound. The previous first-lost digit moves into the sticky rest. A 29-digit integer under
    // Columna fails here at scale 0. "0.12345678901234567890123456789" (scale 29) drops its last
    // 9, and the rounding below turns the kept final 8 into 9.
    while (escala > Decimal::DigitosMaximos || m >= reglas.tope) {
        if (escala == 0) return fallar(Fallo::NoCabe);
        restoPerdido = restoPerdido || primeroPerdido != 0;
        primeroPerdido = int(m % 10);
        perdioAlguno = true;
        m /= 10;
        --escala;
    }
    // Only a first lost digit of exactly 5 with nothing after it tells the modes apart:
    // half-to-even rounds up only when the last kept digit is odd.
    const bool arriba = reglas.redondeo == ReglasDecimal::Redondeo::MitadLejosDelCero
                            ? primeroPerdido >= 5
                            : primeroPerdido > 5 || (primeroPerdido == 5 && (restoPerdido || (m & 1)));
    // A carry that reaches the bound costs one more digit: the mantissa becomes the bound divided
    // by ten, rounded, one scale lower. At scale 0 it overflows instead.
    if (arriba && ++m == reglas.tope) {
        if (escala == 0) return fallar(Fallo::NoCabe);
        m = (m + 5) / 10;
        --escala;
    }
    r.mantisa = m;
    r.escala = int(escala);
    return r;
}

}  // namespace

// Columna's bound is 10^28, built as 10^9 times 10^19 because 10^28 does not fit in 64 bits.
const ReglasDecimal ReglasDecimal::Columna{u128(Potencia10(Decimal::DigitosMaximos - 19)) * Potencia10(19), Redondeo::MitadLejosDelCero, true, false, true};
// Json's bound is 2^96, one past the largest 96-bit mantissa.
const ReglasDecimal ReglasDecimal::Json{u128(1) << 96, Redondeo::MitadAlPar, false, true, false};

// For negatives, -(entero + 1) + 1 yields the magnitude without overflowing on the smallest int64.
Decimal::Decimal(int64_t entero) : Decimal(entero < 0 ? u128(-(entero + 1)) + 1 : u128(entero), 0, entero < 0, false) {}

// The mantissa is split into 64 low and 32 high bits; the readers here keep it below 2^96, so the
// split loses nothing.
Decimal::Decimal(u128 mantisa, int escala, bool negativo, bool sinCerosFinales)
    : bajo_(uint64_t(mantisa)), alto_(uint32_t(mantisa >> 64)), escala_(uint8_t(escala)), negativo_(negativo),
      sinCerosFinales_(sinCerosFinales) {}

std::optional<Decimal> Decimal::DeTexto(QStringView texto, const ReglasDecimal& reglas) {
    const char16_t* c = texto.utf16();
    const Lectura l = Leer(c, c + texto.size(), reglas);
    if (l.fallo != Fallo::Ninguno) return std::nullopt;
    return Decimal(l.mantisa, l.escala, l.negativo, reglas.sinCerosFinales);
}

std::optional<Decimal> Decimal::DeTexto(const char* texto, size_t largo, const ReglasDecimal& reglas) {
    const Lectura l = Leer(texto, texto + largo, reglas);
    if (l.fallo != Fallo::Ninguno) return std::nullopt;
    return Decimal(l.mantisa, l.escala, l.negativo, reglas.sinCerosFinales);
}

Decimal Decimal::DesdeTexto(QStringView texto, const ReglasDecimal& reglas) {
    const char16_t* c = texto.utf16();
    const Lectura l = Leer(c, c + texto.size(), reglas);
    if (l.fallo == Fallo::NoEsNumero) Lanzar(errores::TiposNoCoinciden);
    if (l.fallo == Fallo::NoCabe) Lanzar(errores::Desbordamiento);
    return Decimal(l.mantisa, l.escala, l.negativo, reglas.sinCerosFinales);
}

std::optional<Decimal> Decimal::DeReal(double numero, const ReglasDecimal& reglas) {
    if (!std::isfinite(numero)) return std::nullopt;
    // Qt's shortest round-trip digits in plain notation, so 0.1 reads as 0.1 and not as the
    // double's full binary expansion.
    return DeTexto(QString::number(numero, 'f', QLocale::FloatingPointShortest), reglas);
}

// Digits come out least significant first and are padded so at least one integer digit exists.
// Mantissa 5 at scale 2 gives "500" in the buffer, written as "0.05".
QString Decimal::Texto() const {
    char16_t cifras[64];
    int n = 0;
    u128 m = Mantisa();
    do {
        cifras[n++] = char16_t(u'0' + int(m % 10));
        m /= 10;
    } while (m != 0);
    while (n <= escala_) cifras[n++] = u'0';
    // cifras holds the number backwards; the fraction's trailing zeros come first.
    int desde = 0;
    // Only when the rules ask: 1.50 then prints "1.5", and 2.00 prints "2", since no point is
    // written once no fraction digit remains.
    if (sinCerosFinales_)
        while (desde < escala_ && cifras[desde] == u'0') ++desde;

    char16_t texto[72];
    int largo = 0;
    // A zero mantissa gets no sign, so -0 prints "0".
    if (negativo_ && Mantisa() != 0) texto[largo++] = u'-';
    for (int i = n - 1; i >= desde; --i) {
        texto[largo++] = cifras[i];
        if (i == escala_ && i > desde) texto[largo++] = u'.';
    }
    return QString(reinterpret_cast<const QChar*>(texto), largo);
}

double Decimal::Real() const { return Texto().toDouble(); }

// Both sides shed the fraction's trailing zeros before comparing, so 1.50 and 1.5 both become 15
// at scale 1. Zeros are equal whatever their sign or scale.
bool Decimal::operator==(const Decimal& otro) const {
    auto reducido = [](const Decimal& d, u128& m, int& escala) {
        m = d.Mantisa();
        escala = d.escala_;
        while (escala > 0 && m % 10 == 0) {
            m /= 10;
            --escala;
        }
    };
    u128 a, b;
    int escalaA, escalaB;
    reducido(*this, a, escalaA);
    reducido(otro, b, escalaB);
    if (a == 0 && b == 0) return true;
    return a == b && escalaA == escalaB && negativo_ == otro.negativo_;
}

// call_once registers the converters only once, even with repeated or concurrent calls. The
// integer converters round the double to nearest, halves away from zero.
void RegistrarDecimal() {
    static std::once_flag una;
    std::call_once(una, [] {
        QMetaType::registerConverter<Decimal, QString>(&Decimal::Texto);
        QMetaType::registerConverter<Decimal, double>(&Decimal::Real);
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal& d) { return static_cast<qlonglong>(std::llround(d.Real())); });
        QMetaType::registerConverter<Decimal, int>([](const Decimal& d) { return static_cast<int>(std::lround(d.Real())); });
    });
}

}  // namespace plataforma
