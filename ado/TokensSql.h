// The one reader of the suite's SQL: a text split into tokens (blanks, comments, words, quoted
// names, string literals, numbers, variables, symbols) with their place in it, so that every rule
// that must respect quotes, brackets and comments (the T-SQL emulation, the database object's
// rewriting of statements) sees the same literals: a quote inside [a name] or a comment opens none.
#pragma once

#include <QString>
#include <vector>

namespace ado {

enum class TipoToken { Espacio, Comentario, Palabra, Nombre, Cadena, Numero, Variable, Simbolo };

struct TokenSql {
    TipoToken tipo = TipoToken::Simbolo;
    qsizetype inicio = 0;
    qsizetype largo = 0;
    bool salto = false;     // blanks holding a line break
    bool abierto = false;   // a literal, quoted name or comment that the text never closes
    bool nacional = false;  // a literal written N'...' (its quote is one character further)
};

// Literals are quoted with ' (doubled inside), names with [ ] (] doubled), " or ` (doubled);
// comments run from -- to the end of the line or from /* to */.
std::vector<TokenSql> TokenizarSql(const QString& sql);

// The text with each string literal written as '' and the literals' texts (quotes undone) in
// order, read by the same quoting and comment rules: two statements that differ only in their
// literals give the same text. False when a literal, name or comment is never closed.
bool LiteralesAparte(const QString& sql, QString& plantilla, std::vector<QString>& literales);

// A quoted name's text without its quotes, doubled closing quotes made single.
QString NombreSinComillas(const QString& sql, const TokenSql& token);

// `texto` as a string literal: in single quotes, its quotes doubled (what the reader undoes).
QString LiteralSql(const QString& texto);

}  // namespace ado
