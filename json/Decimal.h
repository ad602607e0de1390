// An exact decimal number as the original platform keeps it: a 96-bit mantissa, a sign and a
// scale of 0 to 28 decimals (28 or 29 significant digits). JSON numbers are read into it.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace json {

class Decimal {
public:
    Decimal() = default;
    explicit Decimal(int64_t entero);

    // Reads [sign] digits [. digits] [e|E [sign] digits] with a decimal point, whatever the
    // locale. Any other text raises error 13; a value beyond ±79228162514264337593543950335
    // raises error 6. Digits beyond 28 decimals or 96 bits are rounded half to even.
    static Decimal DesdeTexto(QStringView texto);

    // Written with a decimal point and the scale kept ("1.50" stays "1.50"); zero has no sign.
    QString Texto() const;

    unsigned __int128 Mantisa() const { return (static_cast<unsigned __int128>(alto_) << 64) | bajo_; }
    int Escala() const { return escala_; }
    bool Negativo() const { return negativo_; }

    // Equal values are equal whatever their scale (1.5 == 1.50); -0 equals 0.
    bool operator==(const Decimal& otro) const;

private:
    Decimal(unsigned __int128 mantisa, int escala, bool negativo);

    uint64_t bajo_ = 0;
    uint32_t alto_ = 0;
    uint8_t escala_ = 0;
    bool negativo_ = false;
};

}  // namespace json
