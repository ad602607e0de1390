// The rule every local database name follows, for the provider and for the tool that creates
// databases: a name, never a path.
#pragma once

#include "ado/Errors.h"

#include <QString>
#include <optional>

namespace ado {

// Letters (accents and ñ included), digits, blanks, "_", "-" and "." (never leading, never two in a
// row), at most 128 characters once trimmed and a file name the system takes (255 bytes with its
// ".db"). Refuses "/", "\", "..", a leading "-" or ".", control characters and anything else.
bool NombreBaseValido(const QString& nombre);

// The Spanish text that says why a name was refused.
QString MotivoNombreNoValido(const QString& nombre);

// The fields of a connection string that take a name.
enum class CampoConexion { Servidor, BaseDatos, Usuario };

// A server, database or user name that can go into a connection string as it is: nothing that ends
// a value, adds a key or opens a quoted or braced value (";", "=", "{", "}", quotes, control
// characters). Connection strings are built by joining such names, so this is what keeps a name
// from naming another file, host or driver.
bool NombreConexionValido(const QString& nombre);

// The record a refused name fails with, the one the server gives for a log-in it cannot serve:
// native 17 for a server, 4060 for a database (raised as 0x80004005), 18456 for a user (raised
// as the refused log-in, 0x80040E4D).
Error ErrorNombreConexion(CampoConexion campo, const QString& nombre, const QString& origen);

// The refusal of the first of these names that NombreConexionValido refuses; none when all pass.
std::optional<Error> NombreRechazado(const QString& servidor, const QString& baseDatos, const QString& usuario, const QString& origen);

}  // namespace ado
