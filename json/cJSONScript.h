// The JSON script evaluator: a script is a JSON array of objects whose keys are commands
// (message and input boxes, choices, variables, comparisons, pass-through text); the text the
// commands produce is the result. Unknown keys become "<%NAME(parameters)%>" markers.
#pragma once

#include "json/ValorJson.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

namespace json {

class cJSONScript {
public:
    // Parses and runs a script. A text the parser does not read cleanly shows the "Parser Error"
    // box with the parser's log and gives empty text; any other error reaches the caller.
    QString Eval(const QString& sJSON);
    // Evaluates one value; at most 41 calls are nested, deeper ones give the nesting error text.
    QString ExecCommand(const ValorJson& obj);

    int32_t NestingDepth() const { return NestingDepth_; }

private:
    QString Comandos(const DiccionarioJson& comandos);

    int32_t NestingDepth_ = 0;
    // Kept across calls of Eval. A name is kept as it was parsed: a number 5 and the text "5"
    // name different variables, and "get" looks names up as text.
    std::unique_ptr<QHash<QString, QString>> Variables;
};

}  // namespace json
