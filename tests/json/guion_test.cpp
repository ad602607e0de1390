// The script evaluator: each command as a table of scripts and results, the boxes it shows
// through the dialog service, variables kept between scripts, the nesting limit, and the errors
// that reach the caller.
#include "../db/ImprimirQt.h"
#include "tests/support/DialogosGuionados.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/NumeroError.h"
#include "json/cJSONScript.h"

#include <gtest/gtest.h>

using json::cJSONScript;
using namespace plataforma;

namespace {

// Runs Eval only for the error number it raises, taken through NumeroError.
int32_t ErrorDe(cJSONScript& guion, const QString& texto) { return NumeroError([&] { guion.Eval(texto); }); }

}  // namespace

TEST(cJSONScript, ComandosYResultados) {
    struct Caso {
        QString guion;
        QString resultado;
    };
    // Eval joins the results of the top array's items, where a string is itself and null is
    // "null". "if" compares its values ignoring case, reads type names without case, and counts an
    // unknown type as false. "get" gives its default when the variable is missing or empty.
    // "switch" matches items by text without case, so "1" finds 1 and the null case is passed
    // over. An unknown key is written as <%NAME(...)%> in capitals, with an object's values joined
    // by commas.
    const Caso casos[] = {
        {R"([{"return":"abc"}])", "abc"},
        {R"(["x", null])", "xnull"},
        {R"([{"if":{"value1":"B","value2":"b","type":"eq","true":"yes","false":"no"}}])", "yes"},
        {R"([{"if":{"value1":"B","value2":"b","type":"gt","true":"yes","false":"no"}}])", "no"},
        {R"([{"if":{"value1":"B","value2":"b","type":"LT","true":"yes","false":"no"}}])", "yes"},
        {R"([{"if":{"value1":"b","value2":"b","type":"gte","true":"yes","false":"no"}}])", "yes"},
        {R"([{"if":{"value1":"c","value2":"b","type":"lte","true":"yes","false":"no"}}])", "no"},
        {R"([{"if":{"value1":"a","value2":"a","type":"otro","true":"yes","false":"no"}}])", "no"},
        {R"([{"set":{"name":"n","value":"5"}},{"get":{"name":"n"}}])", "5"},
        {R"([{"get":{"name":"nunca","default":"d"}}])", "d"},
        {R"([{"set":{"name":"n","value":""}},{"get":{"name":"n","default":"vacia"}}])", "vacia"},
        // A name is kept as it was parsed; "get" looks it up as text.
        {R"([{"set":{"name":5,"value":"cinco"}},{"get":{"name":5,"default":"sin"}}])", "sin"},
        {R"([{"switch":{"default":"none","case":"B","items":[{"case":"a","return":"1"},{"case":"b","return":"2"}]}}])", "2"},
        {R"([{"switch":{"default":"none","case":"z","items":[{"case":"a","return":"1"},{"case":"b","return":"2"}]}}])", "none"},
        {R"([{"switch":{"default":"none","case":"1","items":[{"case":null,"return":"n"},{"case":1,"return":"uno"}]}}])", "uno"},
        {R"([{"foo":{"a":"1","b":"2"}}])", "<%FOO(1,2)%>"},
        {R"([{"Foo":"x"}])", "<%FOO(x)%>"},
        {R"([{"foo":[1,2]}])", "<%FOO()%>"},
        {R"([{"foo":{"n":1.50,"t":true,"z":null}}])", "<%FOO(1.50,True,)%>"},
        {R"([[2, true, null]])", "2truenull"},
        {R"([{"a":"1","RETURN":"r","b":["z"]}])", "<%A(1)%>r<%B()%>"},
        {R"([{"if":{"value1":{"return":"q"},"value2":[{"return":"Q"}],"type":"eq","true":[-0.50, "!"]}}])", "-0.50!"},
        {"[]", ""},
        {"{}", ""},
    };
    // In an unknown command's arguments a number keeps its written text, true becomes True and
    // null becomes empty, while an array item writes true in lower case. Several keys in one
    // object run in their order, and an empty array or object gives empty text.
    for (const Caso& c : casos) {
        cJSONScript guion;
        EXPECT_EQ(guion.Eval(c.guion), c.resultado) << c.guion.toStdString();
        // The nesting depth returns to 0 after each run.
        EXPECT_EQ(guion.NestingDepth(), 0);
    }
}

TEST(cJSONScript, CajasEnElOrdenDeEvaluacion) {
    DialogosGuionados cajas;
    // Answers are consumed in the order the boxes appear: "Ana" for the name, empty text for the
    // title input, and OK for the alert.
    cajas.esperaEntrada("Datos", "Ana")
        .esperaEntrada("Datos", "")
        .espera("Saludo", "Hola Ana", estilo::vbInformation, respuesta::vbOK);
    cJSONScript guion;
    // The message is evaluated before the title; a cancelled input gives empty text.
    const QString texto = R"([{"set":{"name":"quien","value":{"input":{"prompt":"Nombre","title":"Datos","default":"x"}}}},
        {"alert":{"message":["Hola ",{"get":{"name":"quien"}}],"title":[{"input":{"prompt":"Titulo","title":"Datos"}},"Saludo"]}},
        {"return":"fin"}])";
    EXPECT_EQ(guion.Eval(texto), QStringLiteral("fin"));
    EXPECT_TRUE(cajas.completo());
    // Variables live as long as the evaluator.
    EXPECT_EQ(guion.Eval(R"([{"get":{"name":"quien"}}])"), QStringLiteral("Ana"));
}

TEST(cJSONScript, UnGuionIlegibleMuestraElRegistroDelLector) {
    DialogosGuionados cajas;
    // Both reader errors of the duplicate key come in one box, each line ended with CR LF, while
    // text that is not JSON shows a single message. Eval returns empty text in both cases.
    cajas.espera("Parser Error", "Esta clave ya está asociada con un elemento de esta colección: a\r\nNo coinciden los tipos: }]\r\n", estilo::vbExclamation, respuesta::vbOK)
        .espera("Parser Error", "Invalid JSON", estilo::vbExclamation, respuesta::vbOK);
    cJSONScript guion;
    EXPECT_EQ(guion.Eval(R"([{"a":1,"a":2}])"), QString());
    EXPECT_EQ(guion.Eval(QStringLiteral("no es JSON")), QString());
}

TEST(cJSONScript, ElNivelCuarentaYDosDaElErrorDeAnidamiento) {
    // Levels 1 to 40 hold a text each; level 41 holds only level 42.
    QString texto = QStringLiteral("[");
    QString esperado;
    // Each of the 42 levels opens an array inside the outer one, and only levels 1 to 40 add a
    // text.
    for (int nivel = 1; nivel <= 42; ++nivel) {
        texto += QLatin1Char('[');
        if (nivel <= 40) {
            texto += QStringLiteral("\"%1\",").arg(nivel);
            esperado += QString::number(nivel);
        }
    }
    // The 43 closing brackets close the 42 levels and the outer array.
    texto += QStringLiteral("\"42\"") + QString(43, QLatin1Char(']'));
    esperado += QStringLiteral("ERROR: Nesting level exceeded.");
    cJSONScript guion;
    // The texts of levels 1 to 40 come out before the error text, which takes the place of level
    // 42.
    EXPECT_EQ(guion.Eval(texto), esperado);
}

TEST(cJSONScript, LosErroresLleganAlLlamador) {
    struct Caso {
        QString guion;
        int32_t error;
    };
    // SeRequiereUnObjeto is raised for top items that are numbers or booleans, a number after
    // return, null after an unknown key, and a switch without items or with items that are not
    // objects. Alert and get with a plain text raise VariableDeObjetoNoEstablecida, alert with an
    // array raises ArgumentoNoValido, and an object where text is needed raises TiposNoCoinciden.
    const Caso casos[] = {
        {"[1]", errores::SeRequiereUnObjeto},
        {"[true]", errores::SeRequiereUnObjeto},
        {R"({"a":[]})", errores::SeRequiereUnObjeto},
        {R"([{"return":1}])", errores::SeRequiereUnObjeto},
        {R"([{"foo":null}])", errores::SeRequiereUnObjeto},
        {R"([{"alert":"texto"}])", errores::VariableDeObjetoNoEstablecida},
        {R"([{"get":"n"}])", errores::VariableDeObjetoNoEstablecida},
        {R"([{"switch":{"case":"a"}}])", errores::SeRequiereUnObjeto},
        {R"([{"switch":{"case":"a","items":["a"]}}])", errores::SeRequiereUnObjeto},
        {R"([{"switch":{"case":"a","items":{"k":{"case":"a"}}}}])", errores::SeRequiereUnObjeto},
        {R"([{"alert":["m"]}])", errores::ArgumentoNoValido},
        {R"([{"return":{"a":"b"}}])", errores::TiposNoCoinciden},
        {R"([{"foo":{"x":{"return":"y"}}}])", errores::TiposNoCoinciden},
    };
    // One evaluator runs every case, so each failed run must leave it fit for the next.
    cJSONScript guion;
    for (const Caso& c : casos) {
        EXPECT_EQ(ErrorDe(guion, c.guion), c.error) << c.guion.toStdString();
        // The depth comes back down after an error, so later scripts on the object run in full.
        EXPECT_EQ(guion.NestingDepth(), 0) << c.guion.toStdString();
    }
    try {
        guion.Eval(QStringLiteral("[1]"));
        FAIL();
    } catch (const ErrorRuntime& e) {
        // The error reaches the caller as ErrorRuntime, with the message of SeRequiereUnObjeto as
        // its description.
        EXPECT_EQ(e.error().Description, QStringLiteral("Se requiere un objeto"));
    }
}
