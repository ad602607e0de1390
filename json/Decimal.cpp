// Reading and writing the exact decimal: digits gathered in 128 bits, then rounded into 96.
#include "json/Decimal.h"

#include "platform/ErrorEjecucion.h"

namespace json {

using plataforma::Lanzar;
namespace errores = plataforma::errores;

namespace {

using u128 = unsigned __int128;

// Mantissas must stay below this so they fit the 64-bit low and 32-bit high fields.
constexpr u128 Tope = u128(1) << 96;    // first mantissa that no longer fits
constexpr int EscalaMaxima = 28;
constexpr int DigitosGuardados = 30;    // 10^30 still fits in 128 bits with room for one more digit
// Caps the written exponent while it is read; any larger one overflows or rounds to zero anyway.
constexpr int64_t ExponenteMaximo = 1000000;

bool EsDigito(char16_t c) { return c >= u'0' && c <= u'9'; }

// Used with n up to 19, whose result still fits in 64 bits.
constexpr uint64_t Potencia10(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

// For a negative value the magnitude is built as -(entero+1)+1 so that the smallest int64 does not
// overflow when negated.
Decimal::Decimal(int64_t entero)
    : Decimal(entero < 0 ? u128(-(entero + 1)) + 1 : u128(entero), 0, entero < 0) {}

Decimal::Decimal(u128 mantisa, int escala, bool negativo)
    : bajo_(uint64_t(mantisa)), alto_(uint32_t(mantisa >> 64)), escala_(uint8_t(escala)), negativo_(negativo) {}

Decimal Decimal::DesdeTexto(QStringView texto) {
    const char16_t* c = texto.utf16();
    const char16_t* const fin = c + texto.size();
    bool negativo = false;
    if (c < fin && (*c == u'+' || *c == u'-')) negativo = *c++ == u'-';

    // Digits gather in 64 bits, nineteen at a time, and only then join the 128-bit mantissa.
    u128 m = 0;
    uint64_t parte = 0;
    int enParte = 0;
    int guardados = 0;
    auto guardar = [&](int d) {
        parte = parte * 10 + uint64_t(d);
        ++guardados;
        if (++enParte == 19) {
            m = m * Potencia10(19) + parte;
            parte = 0;
            enParte = 0;
        }
    };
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
        const int d = *c - u'0';
        // Leading zeros are skipped so they do not use up the thirty stored digits.
        if (guardados == 0 && d == 0) continue;
        if (guardados < DigitosGuardados) {
            guardar(d);
        } else {
            perder(d);
            ++exponente;
        }
    }
    if (c < fin && *c == u'.') {
        for (++c; c < fin && EsDigito(*c); ++c) {
            hayDigitos = true;
            const int d = *c - u'0';
            // Leading zeros of the fraction only move the exponent: "0.005" stores 5 with exponent
            // -3.
            if (guardados == 0 && d == 0) {
                --exponente;
            } else if (guardados < DigitosGuardados) {
                guardar(d);
                --exponente;
            } else {
                // A fraction digit past the stored thirty is dropped without moving the exponent,
                // and only remembered for rounding.
                perder(d);
            }
        }
    }
    if (!hayDigitos) Lanzar(errores::TiposNoCoinciden);
    m = m * Potencia10(enParte) + parte;
    if (c < fin && (*c == u'e' || *c == u'E')) {
        ++c;
        bool exponenteNegativo = false;
        if (c < fin && (*c == u'+' || *c == u'-')) exponenteNegativo = *c++ == u'-';
        if (c == fin || !EsDigito(*c)) Lanzar(errores::TiposNoCoinciden);
        int64_t e = 0;
        for (; c < fin && EsDigito(*c); ++c)
            if (e < ExponenteMaximo) e = e * 10 + (*c - u'0');
        exponente += exponenteNegativo ? -e : e;
    }
    if (c != fin) Lanzar(errores::TiposNoCoinciden);

    if (exponente > 0) {
        // Zero with a positive exponent is returned at once rather than multiplied up to the cap.
        if (m == 0) return Decimal(0, 0, negativo);
        for (int64_t i = 0; i < exponente; ++i) {
            m *= 10;
            if (m >= Tope) Lanzar(errores::Desbordamiento);
        }
        // Digits lost while gathering make the integer too long for 96 bits anyway.
        if (perdioAlguno) Lanzar(errores::Desbordamiento);
        return Decimal(m, 0, negativo);
    }

    int64_t escala = -exponente;
    // Beyond 60 decimals (28 plus 30 plus 2) even the largest stored digits fall below half the
    // smallest step.
    if (escala > EscalaMaxima + DigitosGuardados + 2) {
        // Far below the smallest step: every gathered digit is lost and the value rounds to zero.
        return Decimal(0, EscalaMaxima, negativo);
    }
    // Digits are dropped from the right until the scale is at most 28 and the mantissa fits; each
    // drop folds the previous lost digit into restoPerdido. Example: 29 decimals lose one digit.
    while (escala > EscalaMaxima || m >= Tope) {
        // At scale zero an integer still too wide for 96 bits cannot shrink further.
        if (escala == 0) Lanzar(errores::Desbordamiento);
        restoPerdido = restoPerdido || primeroPerdido != 0;
        primeroPerdido = int(m % 10);
        perdioAlguno = true;
        m /= 10;
        --escala;
    }
    // Half to even: a lost 5 with nothing after it leaves 12 as 12 but turns 13 into 14.
    if (primeroPerdido > 5 || (primeroPerdido == 5 && (restoPerdido || (m & 1)))) {
        ++m;
        if (m == Tope) {
            if (escala == 0) Lanzar(errores::Desbordamiento);
            // Rounding up reached 2^96, so one more digit goes and the scale drops by one.
            m = (m + 5) / 10;
            --escala;
        }
    }
    return Decimal(m, int(escala), negativo);
}

QString Decimal::Texto() const {
    char16_t cifras[64];
    int n = 0;
    u128 m = Mantisa();
    do {
        cifras[n++] = char16_t(u'0' + int(m % 10));
        m /= 10;
    } while (m != 0);
    while (n <= escala_) cifras[n++] = u'0';

    char16_t texto[72];
    int largo = 0;
    // A zero mantissa is written without a sign even when negativo_ is set.
    if (negativo_ && Mantisa() != 0) texto[largo++] = u'-';
    for (int i = n - 1; i >= 0; --i) {
        texto[largo++] = cifras[i];
        if (i == escala_ && i > 0) texto[largo++] = u'.';
    }
    return QString(reinterpret_cast<const QChar*>(texto), largo);
}

bool Decimal::operator==(const Decimal& otro) const {
    auto reducido = [](const Decimal& d, u128& m, int& escala) {
        m = d.Mantisa();
        escala = d.escala_;
        // Trailing zeros of the fraction are removed so 1.50 and 1.5 compare alike.
        while (escala > 0 && m % 10 == 0) {
            m /= 10;
            --escala;
        }
    };
    u128 a, b;
    int escalaA, escalaB;
    reducido(*this, a, escalaA);
    reducido(otro, b, escalaB);
    // Two zeros are equal whatever their sign or scale.
    if (a == 0 && b == 0) return true;
    return a == b && escalaA == escalaB && negativo_ == otro.negativo_;
}

}  // namespace json
