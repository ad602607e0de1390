// The exact decimal: what reads and how it is written back, rounding at 28 decimals or 96 bits,
// and the texts that are no number or too large.
#include "../db/ImprimirQt.h"
#include "platform/Decimal.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/NumeroError.h"

#include <gtest/gtest.h>

using plataforma::Decimal;

namespace {

// Runs DesdeTexto only for the error number it raises, taken through NumeroError.
int32_t ErrorAlLeer(const QString& texto) { return NumeroError([&] { Decimal::DesdeTexto(texto); }); }

}  // namespace

TEST(Decimal, SeEscribeComoSeLeyoConPuntoYEscala) {
    struct Caso {
        const char* texto;
        const char* escrito;
    };
    // Texto writes the scale that was read. Trailing zeros after the point stay, while leading
    // zeros and a plus sign go, and negative zero is 0. A point with no decimals gives an integer,
    // and an exponent moves the point, so 1.5E-3 is 0.0015 and 25e-1 is 2.5.
    // 79228162514264337593543950335 is the largest value 96 bits hold.
    const Caso casos[] = {
        {"0", "0"},
        {"-0", "0"},
        {"007", "7"},
        {"+7", "7"},
        {"1.50", "1.50"},
        {"-0.50", "-0.50"},
        {".5", "0.5"},
        {"5.", "5"},
        {"0.000", "0.000"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"25e-1", "2.5"},
        {"1e28", "10000000000000000000000000000"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"1234567890123456789.012345678", "1234567890123456789.012345678"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        // Beyond 28 decimals or 96 bits the last digit kept is rounded half to even.
        {"0.12345678901234567890123456785", "0.1234567890123456789012345678"},
        {"0.12345678901234567890123456775", "0.1234567890123456789012345678"},
        {"0.123456789012345678901234567851", "0.1234567890123456789012345679"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"1e-40", "0.0000000000000000000000000000"},
        {"12345678901234567890123456789.5", "12345678901234567890123456790"},
        {"79228162514264337593543950334.9", "79228162514264337593543950335"},
        {"1e-99999999999999999999", "0.0000000000000000000000000000"},
    };
    // Traced rounding: ...56785 is a tie and 8 is even, so it stays, while ...56775 rounds its odd
    // 7 up to 8 and ...567851, above half, goes up to 9. In ...6789.5 the odd 9 rounds up to
    // ...6790. An exponent of -99999999999999999999 gives zero rather than an error.
    for (const Caso& c : casos) {
        EXPECT_EQ(Decimal::DesdeTexto(QString::fromUtf8(c.texto)).Texto(), QString::fromUtf8(c.escrito)) << c.texto;
    }
    // A thousand digits are read without trouble, as long as the value fits.
    const QString muchos = QStringLiteral("0.") + QString(1000, QLatin1Char('0')) + QLatin1Char('1');
    EXPECT_EQ(Decimal::DesdeTexto(muchos).Texto(), QStringLiteral("0.0000000000000000000000000000"));
    const QString entero = QStringLiteral("1") + QString(27, QLatin1Char('0')) + QLatin1Char('.') + QString(1000, QLatin1Char('9'));
    // 10^27 has 28 digits, so only one decimal still fits under the 96-bit limit; the thousand
    // nines round that decimal up, giving ...001.0.
    EXPECT_EQ(Decimal::DesdeTexto(entero).Texto(), QStringLiteral("1000000000000000000000000001.0"));
}

TEST(Decimal, LoQueNoEsNumeroOFueraDeRangoLanzaSuError) {
    // Texts that are no number raise TiposNoCoinciden; under these default rules a leading blank
    // is refused too.
    for (const char* texto : {"", "-", ".", "e5", "1e", "1e+", "1.2.3", "--1", "1-", "+-1", "1e5.5", "1x", " 1"}) {
        EXPECT_EQ(ErrorAlLeer(QString::fromUtf8(texto)), plataforma::errores::TiposNoCoinciden) << texto;
    }
    // One past the 96-bit maximum in either sign overflows. So does ...335.5, whose tie rounds the
    // odd 5 up to 6, and so do exponents that put the value above the maximum.
    for (const char* texto : {"79228162514264337593543950336", "-79228162514264337593543950336", "79228162514264337593543950335.5",
                              "1e29", "8e28", "1e99999999999"}) {
        EXPECT_EQ(ErrorAlLeer(QString::fromUtf8(texto)), plataforma::errores::Desbordamiento) << texto;
    }
    // A 41-digit integer overflows rather than being rounded.
    EXPECT_EQ(ErrorAlLeer(QStringLiteral("1") + QString(40, QLatin1Char('0'))), plataforma::errores::Desbordamiento);
}

TEST(Decimal, IgualesPorValor) {
    // Equality is by value: scale and the sign of zero do not count, while sign and the position
    // of the point do.
    EXPECT_EQ(Decimal::DesdeTexto(u"1.5"), Decimal::DesdeTexto(u"1.50"));
    EXPECT_EQ(Decimal::DesdeTexto(u"-0"), Decimal(0));
    EXPECT_EQ(Decimal::DesdeTexto(u"-12"), Decimal(-12));
    EXPECT_FALSE(Decimal::DesdeTexto(u"1.5") == Decimal::DesdeTexto(u"-1.5"));
    EXPECT_FALSE(Decimal::DesdeTexto(u"15") == Decimal::DesdeTexto(u"1.5"));
    // The minimum 64-bit integer converts and is written in full.
    EXPECT_EQ(Decimal(INT64_MIN).Texto(), QStringLiteral("-9223372036854775808"));
}

// The same text under a column's rules and under JSON's: the rules, not the reader called, decide
// blanks, exponents, rounding and the written scale.
TEST(Decimal, LasReglasDecidenLecturaRedondeoYEscritura) {
    using plataforma::ReglasDecimal;
    struct Caso {
        const char* texto;
        const char* columna;  // nullptr: no number under the column's rules
        const char* json;     // nullptr: no number under JSON's rules
    };
    const Caso casos[] = {
        {"1.50", "1.5", "1.50"},
        {" 7 ", "7", nullptr},
        {"1e3", nullptr, "1000"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000003", "0.0000000000000000000000000002"},
        {"2.0000000000000000000000000005", "2.000000000000000000000000001", "2.0000000000000000000000000005"},
        {"9999999999999999999999999999.5", nullptr, "10000000000000000000000000000"},
        {"-0.000", "0", "0.000"},
    };
    // Under Columna, blanks are trimmed, exponents refused, trailing zeros dropped from the
    // written text, and halves rounded away from zero (...25 to 3). Under Json, halves go to even
    // (...25 to 2) and the scale is written as read. Columna rounds 2.0000000000000000000000000005
    // to fewer digits while Json keeps it whole. 9999999999999999999999999999.5 is no number under
    // Columna, while Json rounds it to 1e28.
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        for (const auto& [reglas, esperado] : {std::pair{&ReglasDecimal::Columna, c.columna}, std::pair{&ReglasDecimal::Json, c.json}}) {
            const std::optional<Decimal> d = Decimal::DeTexto(texto, *reglas);
            EXPECT_EQ(d ? d->Texto() : QStringLiteral("ninguno"), QString::fromUtf8(esperado ? esperado : "ninguno")) << c.texto;
        }
    }
    // DesdeTexto follows the same rules as DeTexto but raises where DeTexto returns nothing: the
    // exponent gives TiposNoCoinciden and 1e28 gives Desbordamiento.
    EXPECT_EQ(Decimal::DesdeTexto(u" 7 ", ReglasDecimal::Columna).Texto(), QStringLiteral("7"));
    EXPECT_EQ(NumeroError([] { Decimal::DesdeTexto(u"1e3", ReglasDecimal::Columna); }), plataforma::errores::TiposNoCoinciden);
    EXPECT_EQ(NumeroError([] { Decimal::DesdeTexto(u"10000000000000000000000000000", ReglasDecimal::Columna); }), plataforma::errores::Desbordamiento);
}
