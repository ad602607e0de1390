// A tree written back as strict JSON, for people and for other programs: two blanks of
// indentation per level, numbers exactly as they were read.
#pragma once

#include "json/ValorJson.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace json {

// Past this depth the indentation stops growing, so the text stays linear in the tree however
// deep it is nested.
inline constexpr qsizetype ProfundidadMaximaDeSangria = 32;

// Empty values, which strict JSON cannot hold, are written as null. Unpaired surrogates are
// written as \u escapes, so the text survives a conversion to UTF-8.
QString JsonEstricto(const ValorJson& valor);
// One text as a JSON string, quotes included, appended to `salida` under the same rules: every
// character that JSON reserves escaped, the rest as it is.
void EscribirTextoJson(QString& salida, QStringView texto);
// The same text handed to `destino` as it is produced, in pieces of some thousands of characters
// that never split a surrogate pair; only the tree and one piece are held in memory.
void JsonEstricto(const ValorJson& valor, const std::function<void(QStringView)>& destino);

}  // namespace json
