// Quoted texts in statements and the day-first date reading the translation relies on.
#include "db/FechaRegional.h"
#include "db/TextoSql.h"

#include "tests/db/ImprimirQt.h"

#include <gtest/gtest.h>

using namespace basedatos;

// Three literals in one statement: 'O''Higgins' holds one quote for the doubled pair, '' is an
// empty literal that is closed, and 'abierto reaches the end of the text with no closing quote, so
// cerrado is false while ContenidoDe still returns what follows the opening quote.
TEST(TextoSql, LiteralesConComillasDobladas) {
    const QString sql = QStringLiteral("A = 'O''Higgins' AND B = '' AND C = 'abierto");
    const auto literales = LiteralesDe(sql);
    ASSERT_EQ(literales.size(), 3u);
    EXPECT_EQ(ContenidoDe(sql, literales[0]), "O'Higgins");
    EXPECT_TRUE(literales[0].cerrado);
    // inicio and largo cover the quotes as well as the content, so the empty literal spans two
    // characters.
    EXPECT_EQ(sql.mid(literales[1].inicio, literales[1].largo), "''");
    EXPECT_EQ(ContenidoDe(sql, literales[1]), "");
    EXPECT_FALSE(literales[2].cerrado);
    EXPECT_EQ(ContenidoDe(sql, literales[2]), "abierto");
}

// The literals are the emulation's: a quote inside a quoted name or a comment opens none, and
// N'..' is a literal from its quote.
TEST(TextoSql, ComillasEnNombresYComentariosNoAbrenTexto) {
    const struct {
        const char* sql;
        std::vector<const char*> contenidos;
    } casos[] = {
        {"SELECT [Nombre d'uso] FROM T WHERE A = 'x'", {"x"}},
        {"SELECT \"d'uso\", `o'k` FROM T WHERE A = N'y'", {"y"}},
        {"SELECT 'a' -- it's\nFROM T WHERE B = 'b'", {"a", "b"}},
        {"/* it's */ SELECT 'c' /* 'd' */", {"c"}},
        {"SELECT [a]]'b] FROM T WHERE C = '--' AND D = '/*'", {"--", "/*"}},
    };
    for (const auto& c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        const auto literales = LiteralesDe(sql);
        // The assert stops a case whose count differs before the loop below indexes contenidos
        // past its end.
        ASSERT_EQ(literales.size(), c.contenidos.size()) << c.sql;
        for (size_t i = 0; i < literales.size(); ++i) {
            EXPECT_TRUE(literales[i].cerrado) << c.sql;
            EXPECT_EQ(ContenidoDe(sql, literales[i]), QString::fromUtf8(c.contenidos[i])) << c.sql;
        }
    }
}

TEST(TextoSql, BusquedaYReemplazoSoloFueraDeLasComillas) {
    const QString sql = QStringLiteral("UPDATE T SET D = 'drop x' WHERE C = 'a''drop' OR drop = 1");
    // The search ignores case, so "DROP" matches the column name drop. The two occurrences inside
    // quotes are skipped, one of them after the doubled quote in 'a''drop', so the position found
    // is that of the last "drop".
    EXPECT_EQ(BuscarFueraDeLiterales(sql, QStringLiteral("DROP")), sql.lastIndexOf(QLatin1String("drop")));
    // 'GO' lies wholly inside a literal, so nothing outside it contains go.
    EXPECT_FALSE(ContieneFueraDeLiterales(QStringLiteral("SELECT 'GO'"), QStringLiteral("go")));
    EXPECT_EQ(ReemplazarFueraDeLiterales(sql, QStringLiteral("DROP"), QStringLiteral("X")),
              "UPDATE T SET D = 'drop x' WHERE C = 'a''drop' OR X = 1");
    // Only the bracket before the quote is replaced; the one after it lies in the unclosed literal
    // '[b] and is left as it was.
    EXPECT_EQ(ReemplazarFueraDeLiterales(QStringLiteral("[a] '[b]"), QStringLiteral("["), QStringLiteral("(")),
              "(a] '[b]");
}

// Day first: 01/02/2023 is 1 February. 12/25/2023 reads month first because 25 cannot be a month.
// A year first with dashes, two-digit years (23 as 2023, 45 as 1945), surrounding blanks and a
// trailing time are all accepted.
TEST(FechaRegional, DiaPrimeroYLoQueNoEsFecha) {
    const std::pair<const char*, QDate> fechas[] = {
        {"01/02/2023", QDate(2023, 2, 1)}, {"1/2/23", QDate(2023, 2, 1)}, {" 1-2-1999 ", QDate(1999, 2, 1)},
        {"31.12.45", QDate(1945, 12, 31)}, {"12/25/2023", QDate(2023, 12, 25)}, {"2023-02-01", QDate(2023, 2, 1)},
        {"01/02/2023 10:30", QDate(2023, 2, 1)}, {"29/02/2024 23:59:59", QDate(2024, 2, 29)},
    };
    for (const auto& [texto, fecha] : fechas) {
        const auto leida = FechaRegional(QString::fromLatin1(texto));
        ASSERT_TRUE(leida.has_value()) << texto;
        EXPECT_EQ(*leida, fecha) << texto;
    }
    // These are rejected: empty text, letters, a day and month without a year, and a time alone.
    // So are day 32 with month 13, 29 February of a non-leap year, hour 25, a one-digit year,
    // mixed separators, trailing letters, year 0001 and a full-width digit.
    for (const char* texto : {"", "ABC", "10/12", "10:30", "32/13/2023", "29/02/2023", "01/02/2023 25:00",
                              "1/2/3", "01/02-2023", "01/02/2023x", "0001-01-01", "１/2/2023"})
        EXPECT_FALSE(FechaRegional(QString::fromUtf8(texto)).has_value()) << texto;
}

TEST(TextoSql, QuitarTextoNoJuntaDosLiterales) {
    // Removing @Admin_ between two literals leaves a blank, because 'a''b' would read as one
    // literal with a doubled quote. At either end of the text the token goes with nothing in its
    // place.
    EXPECT_EQ(ReemplazarFueraDeLiterales(QStringLiteral("'a'@Admin_'b'"), QStringLiteral("@Admin_"), QString()),
              "'a' 'b'");
    EXPECT_EQ(ReemplazarFueraDeLiterales(QStringLiteral("@Admin_'b'@Admin_"), QStringLiteral("@Admin_"), QString()),
              "'b'");
}
