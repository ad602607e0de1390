// The lenient JSON reader: objects become dictionaries, arrays lists, numbers exact decimals.
// Comments, single quotes, unquoted keys and parentheses are accepted; nothing is ever raised:
// problems go to an error log that the caller reads after parsing.
#pragma once

#include "json/ValorJson.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace json {

// The top-level dictionary or list; empty when the text (after blanks and comments) does not
// start with "{" or "[". Text after the top-level value is not examined.
ValorJson JsonDecode(QStringView texto);
// The same tree and error log from UTF-8 bytes; a text that is all ASCII is read without
// being converted first.
ValorJson JsonDecode(QByteArrayView utf8);
// The error log of the last parse: one line ending in CR LF per problem, or "Invalid JSON".
QString JsonErrorText();

}  // namespace json
