// The tokenizer shared by the T-SQL emulation and the database object's quote-aware rules.
#include "ado/TokensSql.h"

namespace ado {

namespace {

// A word may start with a letter, an underscore or #; digits, $ and @ can only continue one
// (EsParteNombre), and an @ at the start makes a variable instead.
bool EsLetra(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#'); }
bool EsParteNombre(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') || c == QLatin1Char('@');
}

// The end of a quoted run that starts after its opening quote at `j` and closes with `cierre`
// (doubled inside); `cerrado` tells whether the closing quote was found.
qsizetype FinEntreComillas(const QString& s, qsizetype j, QChar cierre, bool& cerrado) {
    // `j` is the first character after the opening quote, and the scan from it never moves back,
    // so the result is at least `j`.
    const qsizetype n = s.size();
    cerrado = false;
    while (j < n) {
        if (s[j] == cierre) {
            // A doubled closing quote is an escaped one, so both are skipped: in 'it''s' the run
            // ends only at the last quote.
            if (j + 1 < n && s[j + 1] == cierre) { j += 2; continue; }
            cerrado = true;
            return j + 1;
        }
        ++j;
    }
    // With no closing quote, the run takes the rest of the text and `cerrado` stays false.
    return n;
}

}  // namespace

// Tokens come out in order and touch end to end: each one starts where the previous ends and none
// is empty, so their lengths add up to the text's size.
std::vector<TokenSql> TokenizarSql(const QString& s) {
    std::vector<TokenSql> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        TokenSql t;
        t.inicio = i;
        // Only the block comment and quoted branches can clear this; every other token counts as
        // closed.
        bool cerrado = true;
        if (c.isSpace()) {
            t.tipo = TipoToken::Espacio;
            // `j` goes back to `i` so that the loop also checks the first blank for a line break.
            j = i;
            while (j < n && s[j].isSpace()) { t.salto |= s[j] == QLatin1Char('\n') || s[j] == QLatin1Char('\r'); ++j; }
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            t.tipo = TipoToken::Comentario;
            while (j < n && s[j] != QLatin1Char('\n') && s[j] != QLatin1Char('\r')) ++j;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            t.tipo = TipoToken::Comentario;
            const qsizetype fin = s.indexOf(QLatin1String("*/"), j + 1);
            cerrado = fin >= 0;
            j = fin < 0 ? n : fin + 2;
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && j < n && s[j] == QLatin1Char('\''))) {
            t.tipo = TipoToken::Cadena;
            // An N or n prefix makes the literal national, and its quoted run starts one character
            // further on.
            t.nacional = c != QLatin1Char('\'');
            j = FinEntreComillas(s, t.nacional ? i + 2 : i + 1, QLatin1Char('\''), cerrado);
        } else if (c == QLatin1Char('[')) {
            t.tipo = TipoToken::Nombre;
            j = FinEntreComillas(s, i + 1, QLatin1Char(']'), cerrado);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            t.tipo = TipoToken::Nombre;
            j = FinEntreComillas(s, i + 1, c, cerrado);
        } else if (EsLetra(c)) {
            t.tipo = TipoToken::Palabra;
            while (j < n && EsParteNombre(s[j])) ++j;
        } else if (c == QLatin1Char('@')) {
            t.tipo = TipoToken::Variable;
            while (j < n && EsParteNombre(s[j])) ++j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && s[j].isDigit())) {
            t.tipo = TipoToken::Numero;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            // An exponent is taken only when a digit follows the e and its optional sign. For
            // "1e+", the number is "1", then the word "e" and the symbol "+".
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                if (k < n && s[k].isDigit()) { j = k; while (j < n && s[j].isDigit()) ++j; }
            }
        } else {
            t.tipo = TipoToken::Simbolo;
            // These pairs become one two-character symbol; any other character is a symbol of its
            // own.
            static const char* const dobles[] = {"<>", "!=", "<=", ">=", "||", "==", "!<", "!>"};
            for (const char* d : dobles) {
                if (j < n && c == QLatin1Char(d[0]) && s[j] == QLatin1Char(d[1])) { ++j; break; }
            }
        }
        // Line comments never set this, even when the text ends before a line break.
        t.abierto = !cerrado;
        t.largo = j - i;
        tokens.push_back(t);
        i = j;
    }
    return tokens;
}

// For "WHERE a = N'x''y'" the template is "WHERE a = ''" and the literals are {"x'y"}. The N
// prefix is dropped because the template's text is copied only up to `i`.
bool LiteralesAparte(const QString& s, QString& plantilla, std::vector<QString>& literales) {
    plantilla.clear();
    literales.clear();
    const qsizetype n = s.size();
    qsizetype copiado = 0;  // the text up to here is in the template already
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        bool cerrado = true;
        // A line comment needs no end, so one left unfinished never fails.
        if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n') && s[j] != QLatin1Char('\r')) ++j;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const qsizetype fin = s.indexOf(QLatin1String("*/"), j + 1);
            // An unclosed block comment fails here, where TokenizarSql would only mark it open.
            if (fin < 0) return false;
            j = fin + 2;
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && j < n && s[j] == QLatin1Char('\''))) {
            const qsizetype desde = c == QLatin1Char('\'') ? i + 1 : i + 2;
            j = FinEntreComillas(s, desde, QLatin1Char('\''), cerrado);
            if (!cerrado) return false;
            plantilla += QStringView(s).mid(copiado, i - copiado);
            plantilla += QLatin1String("''");
            copiado = j;
            // The literal's text lies between the quotes (`j - 1` is its closing quote), with its
            // doubled quotes made single.
            literales.push_back(s.mid(desde, j - 1 - desde).replace(QLatin1String("''"), QLatin1String("'")));
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            j = FinEntreComillas(s, i + 1, c == QLatin1Char('[') ? QLatin1Char(']') : c, cerrado);
            if (!cerrado) return false;
        } else if (EsParteNombre(c)) {
            // A word, variable or number: an N inside one opens no literal.
            while (j < n && EsParteNombre(s[j])) ++j;
        }
        // Blanks and symbols advance one character and pass into the template unchanged.
        i = j;
    }
    plantilla += QStringView(s).mid(copiado);
    return true;
}

// This needs a quoted-name token. Its length minus 2 drops both quotes, or minus 1 drops only the
// opening one when the name is left open. For [a]]b] the result is a]b.
QString NombreSinComillas(const QString& sql, const TokenSql& token) {
    const QChar apertura = sql[token.inicio];
    const QChar cierre = apertura == QLatin1Char('[') ? QLatin1Char(']') : apertura;
    QString nombre = sql.mid(token.inicio + 1, token.largo - (token.abierto ? 1 : 2));
    return nombre.replace(QString(2, cierre), QString(cierre));
}

// This is the inverse of the literal rules: it's becomes 'it''s'.
QString LiteralSql(const QString& texto) { return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

}  // namespace ado
