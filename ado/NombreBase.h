// The rule every local database name follows, for the provider and for the tool that creates
// databases: a name, never a path.
#pragma once

#include <QString>

namespace ado {

// Letters (accents and ñ included), digits, blanks, "_", "-" and "." (never leading, never two in a
// row), at most 128 characters once trimmed. Refuses "/", "\", "..", a leading "-" or ".", control
// characters and anything else.
bool NombreBaseValido(const QString& nombre);

// The Spanish text that says why a name was refused.
QString MotivoNombreNoValido(const QString& nombre);

}  // namespace ado
