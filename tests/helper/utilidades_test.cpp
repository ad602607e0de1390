// The helper component's utilities: codes, limited texts, characters, words, folders, encoding.
#include "tests/support/DialogosGuionados.h"
#include "helper/DialogoArchivo.h"
#include "helper/Utilidades.h"

#include <gtest/gtest.h>

using ayuda::DialogoArchivo;
using ayuda::Utilidades;

TEST(Utilidades, CodigosYTextosLimitados) {
    const Utilidades u;
    const std::tuple<QString, int, QString> codigos[] = {
        {"7", 4, "   7"}, {"  7 ", 4, "   7"}, {"1234", 4, "1234"}, {"12345", 4, "1234"}, {"", 4, "    "}, {"AB", 0, ""},
    };
    // FormatearCodigo trims the text and pads it on the left with blanks to the length. It keeps
    // the first characters of a longer code ("12345" to "1234") and gives empty text for length 0.
    for (const auto& [texto, largo, esperado] : codigos) EXPECT_EQ(u.FormatearCodigo(texto, largo), esperado) << texto.toStdString();
    // The limit counts characters, so the accented ó is one of the six; a negative limit gives
    // empty text.
    EXPECT_EQ(u.TextoLimitado("Camión grande", 6), "Camión");
    EXPECT_EQ(u.TextoLimitado("O'Higgins", 50), "O'Higgins");
    EXPECT_EQ(u.TextoLimitado("abc", -1), "");
}

TEST(Utilidades, CaracteresPalabrasYReemplazos) {
    const Utilidades u;
    EXPECT_EQ(u.QuitarCaracteres("a=b==c", "="), "abc");
    // Every character named in any of the arguments is removed.
    EXPECT_EQ(u.QuitarCaracteres("a|b,c;d", "|", ",", ";"), "abcd");
    EXPECT_EQ(u.ContarPalabras("  uno  dos tres "), 3);
    EXPECT_EQ(u.ContarPalabras(""), 0);
    // Words are separated by runs of blanks, tabs and line breaks, so the asterisk counts as one
    // word.
    EXPECT_EQ(u.ContarPalabras("SELECT\r\n*\tFROM x"), 4);
    // Replacement ignores case.
    EXPECT_EQ(u.Reemplazar("Hola HOLA hola", "hola", "x"), "x x x");
    // ValorNumerico rounds to four decimals (12.345678 to 12.3457) and gives 0 for a text that is
    // no number. ValorEntero rounds halves away from zero: 2.5 to 3 and -2.5 to -3.
    EXPECT_EQ(u.ValorNumerico("12.345678"), 12.3457);
    EXPECT_EQ(u.ValorNumerico("abc"), 0);
    EXPECT_EQ(u.ValorEntero("2.5"), 3);
    EXPECT_EQ(u.ValorEntero("-2.5"), -3);
    // Both an invalid variant and a null string come back as empty text; other values pass
    // through.
    EXPECT_EQ(u.ValorCampo(QVariant()).toString(), "");
    EXPECT_EQ(u.ValorCampo(QVariant(QMetaType::fromType<QString>())).toString(), "");
    EXPECT_EQ(u.ValorCampo(5).toInt(), 5);
}

TEST(Utilidades, CarpetaConBarra) {
    const Utilidades u;
    const std::pair<QString, QString> casos[] = {
        {"/opt/velmora", "/opt/velmora/"}, {"/opt/velmora//", "/opt/velmora/"}, {"C:\\Velmora\\", "C:\\Velmora/"},
        {"/", "/"}, {"", ""}, {" datos ", "datos/"},
    };
    // Trailing slashes collapse to one, and a trailing backslash becomes a slash while inner ones
    // stay. Blanks around are trimmed, and "/" and empty text are left alone.
    for (const auto& [carpeta, esperado] : casos) EXPECT_EQ(u.CarpetaConBarra(carpeta), esperado) << carpeta.toStdString();
}

TEST(Utilidades, CodificarYDecodificarSonInversos) {
    const Utilidades u;
    const QString textos[] = {"", "pandero", "Corvex", "Muñoz ÁÉÍÓÚ ñ €", "comillas ' y \"", "a|b,c;d=e", QString(300, 'x'), "漢字"};
    for (const QString& t : textos) {
        // Each text, whether empty, 300 characters long or outside Latin-1, must decode back to
        // itself, and a non-empty one must change when encoded.
        const QString codificado = u.Codificar(t);
        EXPECT_EQ(u.Decodificar(codificado), t);
        if (!t.isEmpty()) {
            EXPECT_NE(codificado, t);
        }
        // Safe inside an INI value, a command text and a SQL literal.
        for (QChar c : codificado) EXPECT_TRUE(c.isLetterOrNumber() || c == '~') << codificado.toStdString();
    }
    // A text with a blank cannot be Codificar's output, and Decodificar returns it unchanged.
    EXPECT_EQ(u.Decodificar("texto claro"), "texto claro");
}

TEST(Utilidades, MostrarErrorPreguntaConAnularReintentarOmitir) {
    DialogosGuionados guion;
    // The scripted box expects the title, a text with the error number, description and routine
    // name, and the style sum 2 + 16. It answers 4, which MostrarError returns.
    guion.espera("pruebas_helper", "Error 3704: cerrado\nRutina: AbrirRecordset", 2 + 16, 4);
    plataforma::ErrorEjecucion e{3704, "cerrado", "x"};
    EXPECT_EQ(Utilidades().MostrarError(e, QVariant(), "AbrirRecordset"), 4);
}

TEST(DialogoArchivo, FiltroDelOriginal) {
    // Pipe-separated pairs become Qt's ";;" form. A description already showing its pattern is
    // kept, one without it gets the pattern in parentheses, and semicolons between patterns become
    // blanks.
    EXPECT_EQ(DialogoArchivo::FiltroQt("Textos (*.txt)|*.txt|Todos|*.*"), "Textos (*.txt);;Todos (*.*)");
    EXPECT_EQ(DialogoArchivo::FiltroQt("Planillas|*.xls;*.csv"), "Planillas (*.xls *.csv)");
}
