// A tree written back as strict JSON, for people and for other programs: two blanks of
// indentation per level, numbers exactly as they were read.
#pragma once

#include "ValorJson.h"

#include <QString>

namespace json {

// Empty values, which strict JSON cannot hold, are written as null. Unpaired surrogates are
// written as \u escapes, so the text survives a conversion to UTF-8.
QString JsonEstricto(const ValorJson& valor);

}  // namespace json
