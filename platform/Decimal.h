// An exact decimal number: a mantissa of up to 96 bits, a sign and a scale of 0 to 28 decimals,
// so that 0.1 + 0.2 kinds of binary rounding never appear. How text is read into it (which
// bound, which rounding, blanks, an exponent) and how it is written back are the caller's
// rules; a QVariant holding one converts to QString, double, qlonglong and int like a number does.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace plataforma {

struct ReglasDecimal {
    enum class Redondeo : uint8_t { MitadLejosDelCero, MitadAlPar };

    unsigned __int128 tope;  // first mantissa that no longer fits
    Redondeo redondeo;       // of the digits beyond the scale or the bound
    bool blancosAlrededor;   // spaces before and after the number are allowed
    bool exponente;          // e|E [sign] digits may follow the digits
    bool sinCerosFinales;    // written without the fraction's trailing zeros ("1.50" as "1.5")

    // A server's numeric/decimal column: 28 significant digits rounded half away from zero, text
    // as drivers write it, and written back as a number column shows it.
    static const ReglasDecimal Columna;
    // A JSON number: 96 bits rounded half to even, an exponent allowed, and the scale kept.
    static const ReglasDecimal Json;
};

class Decimal {
public:
    // The significant digits of a column's decimal, and the largest scale under any rules.
    static constexpr int DigitosMaximos = 28;

    Decimal() = default;
    explicit Decimal(int64_t entero);
    // A value already read: its digits without the point, how many of them are decimals (0 to 28)
    // and its sign, written as the rules say. A reader that has the digits at hand skips the text.
    Decimal(uint64_t mantisa, int escala, bool negativo, const ReglasDecimal& reglas)
        : bajo_(mantisa), escala_(uint8_t(escala)), negativo_(negativo), sinCerosFinales_(reglas.sinCerosFinales) {}

    // [sign] digits [. digits] with a decimal point whatever the locale (".5" and "5." too), and
    // what the rules add. Digits beyond the scale or the bound are rounded by the rules; none
    // when the integer part alone does not fit, or the text is no such number.
    static std::optional<Decimal> DeTexto(QStringView texto, const ReglasDecimal& reglas = ReglasDecimal::Columna);
    static std::optional<Decimal> DeTexto(const char* texto, size_t largo, const ReglasDecimal& reglas = ReglasDecimal::Columna);
    // The same, raising error 13 for a text that is no number and error 6 for a value that does not fit.
    static Decimal DesdeTexto(QStringView texto, const ReglasDecimal& reglas = ReglasDecimal::Json);
    // The shortest decimal that reads back as the same double (what the double was written as).
    static std::optional<Decimal> DeReal(double numero, const ReglasDecimal& reglas = ReglasDecimal::Columna);

    // With a decimal point, and with its scale or without trailing zeros as the rules it was read
    // under say; zero has no sign.
    QString Texto() const;
    double Real() const;

    unsigned __int128 Mantisa() const { return (static_cast<unsigned __int128>(alto_) << 64) | bajo_; }
    int Escala() const { return escala_; }
    bool Negativo() const { return negativo_; }

    // Equal values are equal whatever their scale (1.5 == 1.50); -0 equals 0.
    bool operator==(const Decimal& otro) const;
    bool operator!=(const Decimal& otro) const { return !(*this == otro); }

private:
    Decimal(unsigned __int128 mantisa, int escala, bool negativo, bool sinCerosFinales);

    // Kept in 16 bytes: JSON values hold many of them.
    uint64_t bajo_ = 0;
    uint32_t alto_ = 0;
    uint8_t escala_ = 0;
    bool negativo_ = false;
    bool sinCerosFinales_ = false;
};

// Registers the conversions a QVariant of a Decimal offers; values built by the database layer
// register them already, so callers need this only to put a Decimal in a QVariant first.
void RegistrarDecimal();

}  // namespace plataforma

Q_DECLARE_METATYPE(plataforma::Decimal)
