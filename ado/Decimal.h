// An exact decimal number of up to 28 significant digits (a server's numeric/decimal column),
// kept as an integer and a scale so that 0.1 + 0.2 kinds of binary rounding never appear; a
// QVariant holding one converts to QString, double, qlonglong and int like a number does.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ado {

class Decimal {
public:
    static constexpr int DigitosMaximos = 28;

    Decimal() = default;
    explicit Decimal(int64_t entero) : magnitud_(entero < 0 ? -static_cast<__int128>(entero) : entero), negativo_(entero < 0) {}

    // "-123.4500", "+7", ".5": digits with an optional sign and point. Digits beyond the 28
    // significant ones are rounded half away from zero; none when the integer part alone needs
    // more, or the text is no such number.
    static std::optional<Decimal> DeTexto(QStringView texto);
    static std::optional<Decimal> DeTexto(const char* texto, size_t largo);
    // The shortest decimal that reads back as the same double (what the double was written as).
    static std::optional<Decimal> DeReal(double numero);

    // Without trailing zeros after the point and without a point when nothing follows it.
    QString texto() const;
    double real() const;
    int escala() const { return escala_; }
    bool operator==(const Decimal& otro) const;
    bool operator!=(const Decimal& otro) const { return !(*this == otro); }

private:
    unsigned __int128 magnitud_ = 0;  // the value times 10^escala_
    bool negativo_ = false;
    uint8_t escala_ = 0;
};

// Registers the conversions a QVariant of a Decimal offers; values built by this library register
// them already, so callers need this only to put a Decimal in a QVariant first.
void RegistrarDecimal();

}  // namespace ado

Q_DECLARE_METATYPE(ado::Decimal)
