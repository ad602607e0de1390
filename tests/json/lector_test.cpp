// The lenient reader: the trees and error logs of its rules, as a table of texts, and the
// values that cannot be read, which end their array instead of repeating for ever.
#include "../db/ImprimirQt.h"
#include "json/JSON.h"
#include "json/JsonEstricto.h"

#include <QRegularExpression>
#include <optional>
#include <gtest/gtest.h>

using namespace json;

namespace {

// The strict form on one line, so the expected trees fit in a table.
QString EnUnaLinea(const ValorJson& v) {
    if (v.esVacio()) return QStringLiteral("(nada)");
    static const QRegularExpression sangria(QStringLiteral("\n *"));
    return JsonEstricto(v).remove(sangria);
}

const QString Duplicada = QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");

// The text is read as UTF-16 and as its UTF-8 bytes (a file's content): both give the same tree
// and the same log, positions counted in UTF-16 units.
void Comprobar(const QString& texto, const QString& arbol, const QString& registro) {
    const QByteArray bytes = texto.toUtf8();
    for (const bool desdeBytes : {false, true}) {
        SCOPED_TRACE(texto.left(80).toStdString() + (desdeBytes ? " (UTF-8)" : " (UTF-16)"));
        const ValorJson leido = desdeBytes ? JsonDecode(QByteArrayView(bytes)) : JsonDecode(texto);
        EXPECT_EQ(EnUnaLinea(leido), arbol);
        EXPECT_EQ(JsonErrorText(), registro);
    }
}

}  // namespace

TEST(JsonDecode, ArbolesYRegistrosDeSusReglas) {
    struct Caso {
        QString texto;
        QString arbol;
        QString registro;
    };
    const Caso casos[] = {
        {"{a:1, 'b':\"x\"}", R"({"a": 1,"b": "x"})", ""},
        {R"({"a":1 "b":2})", R"({"a": 1,"b": 2})", ""},
        {R"({"a b":1})", R"({"ab": 1})", ""},
        {"{\"a\n\tb\":1, 'c:d':2}", R"({"ab": 1,"c:d": 2})", ""},
        {R"({"a":{"b":[1,{"c":null}], "d":true, "e":false}, "f":[]})",
         R"({"a": {"b": [1,{"c": null}],"d": true,"e": false},"f": []})", ""},
        {"[1,2,]", "[1,2]", "No coinciden los tipos: ]\r\n"},
        {"[1,x,3]", "[1]", "No coinciden los tipos: x,3]\r\n"},
        {"[1e29]", "[]", "Desbordamiento: ]\r\n"},
        {"{\"n\": 1.2.3, \"m\": 1}", "{}", "No coinciden los tipos: n\r\n"},
        {"/* note */ [1]", "[1]", ""},
        {"// note\n[1]", "[1]", ""},
        {"\r\n( [ (1) ] )", "[1]", ""},
        {"/[1]", "[1]", ""},
        {"*[1]", "[1]", ""},
        {"/* a*b */ [1]", "(nada)", "Invalid JSON"},
        {"// a/b\n[1]", "(nada)", "Invalid JSON"},
        {"x", "(nada)", "Invalid JSON"},
        {"", "(nada)", "Invalid JSON"},
        {"[1] y lo que sigue no se mira", "[1]", ""},
        {R"({"a":1,"a":2})", R"({"a": 1})", Duplicada + ": a\r\n"},
        {R"({"":1,'':2})", R"({"": 1})", Duplicada + ": \r\n"},
        // A repeated key ends its object; the array around it goes on reading from there.
        {R"([{"a":1,"a":{"b":2},"c":3}, 4])", R"([{"a": 1},"c"])", Duplicada + ": a\r\nNo coinciden los tipos: :3}, 4]\r\n"},
        {R"(["\u00e9", "\q", "\"\\\/\'", "\b\f\n\r\t", "\u41xyz", 'di"jo'])",
         R"(["é","q","\"\\/'","\b\f\n\r\t","Az","di\"jo"])", ""},
        {R"(["sin cerrar)", R"(["sin cerrar"])", "Missing ']': [\"sin cerrar\r\n"},
        {R"({"clave_muy_larga": "valor)", R"({"clave_muy_larga": "valor"})", "Missing '}': e_muy_larga\": \"valor\r\n"},
        {R"({"a" 1})", R"({"a": 1})", "Invalid Key at position 6 : a\r\n"},
        {"[true, false, null, -1.50, 2e2]", "[true,false,null,-1.50,200]", ""},
        // Positions and extracts count UTF-16 units whatever the input's encoding.
        {R"({"ñandú": "x", "b" 1})", R"({"ñandú": "x","b": 1})", "Invalid Key at position 20 : b\r\n"},
        {R"(["𝄞 é", tru])", R"(["𝄞 é",false])", "Invalid Boolean at position 10 : tru]\r\n"},
        {"[\"" + QString(300, u'a') + "\\n" + QString(300, u'b') + "\"]", "[\"" + QString(300, u'a') + "\\n" + QString(300, u'b') + "\"]", ""},
        {"[1234567890.123456789012345678]", "[1234567890.123456789012345678]", ""},
        {"[nul", "[null]", "Invalid null value at position 2 : nul\r\n"},
    };
    for (const Caso& c : casos) Comprobar(c.texto, c.arbol, c.registro);
}

TEST(JsonDecode, UnNumeroQueLlegaAlFinalQuedaSinValor) {
    const ValorJson lista = JsonDecode(u"[1,2");
    ASSERT_TRUE(lista.esLista());
    ASSERT_EQ(lista.lista()->Count(), 2);
    EXPECT_EQ(lista.lista()->Item(1).numero(), Decimal(1));
    EXPECT_TRUE(lista.lista()->Item(2).esVacio());
    EXPECT_EQ(JsonErrorText(), QStringLiteral("Missing ']': [1,2\r\n"));
}

TEST(JsonDecode, UnValorIlegibleTerminaSuListaConSuError) {
    struct Caso {
        QString texto;
        QString arbol;
        QString registro;
    };
    const Caso casos[] = {
        {"[tru]", "[false]", "Invalid Boolean at position 2 : tru]\r\n"},
        {"[1, nul, 2]", "[1,null]", "Invalid null value at position 5 : nul, 2]\r\n"},
        {"[fals", "[false]", "Invalid Boolean at position 2 : fals\r\n"},
        // Each array around the bad value meets it again and ends too.
        {"[[nul], 2]", "[[null],null]", "Invalid null value at position 3 : nul], 2]\r\nInvalid null value at position 3 : nul], 2]\r\n"},
        // In an object the key reader moves on by itself.
        {"{a:nul}", R"({"a": null,"nul}": null})", "Invalid null value at position 4 : nul}\r\nMissing '}': {a:nul}\r\n"},
        // The log shows at most 20 characters of what follows, and marks the cut.
        {R"([tru, "y lo que sigue se corta"])", "[false]", R"(Invalid Boolean at position 2 : tru, "y lo que sigue...)" "\r\n"},
        {"[nul, 12345678901234]", "[null]", "Invalid null value at position 2 : nul, 12345678901234]\r\n"},
    };
    for (const Caso& c : casos) Comprobar(c.texto, c.arbol, c.registro);
    // The value of a misspelt null is empty, not null.
    EXPECT_TRUE(JsonDecode(u"[nul]").lista()->Item(1).esVacio());
}

TEST(JsonDecode, UnTextoMuyAnidadoNoAgotaLaPila) {
    const int niveles = 1000000;
    const QString texto = QString(niveles, QLatin1Char('[')) + QString(niveles, QLatin1Char(']'));
    ValorJson arbol = JsonDecode(texto);
    EXPECT_EQ(JsonErrorText(), QString());
    int profundidad = 0;
    for (ValorJson v = arbol; v.esLista(); v = v.lista()->Count() ? v.lista()->Item(1) : ValorJson()) ++profundidad;
    EXPECT_EQ(profundidad, niveles);
}

TEST(JsonDecode, UnaParteDelArbolViveSinElRestoYAdmiteMiembrosNuevos) {
    std::shared_ptr<ListaJson> lista;
    std::shared_ptr<DiccionarioJson> interior;
    std::optional<MiembrosJson> copia;
    {
        const ValorJson arbol = JsonDecode(u"{\"a\": [1, \"dos\"], \"b\": {\"c\": \"x\"}}");
        lista = arbol.diccionario()->Item(QStringLiteral("a")).lista();
        interior = arbol.diccionario()->Item(QStringLiteral("b")).diccionario();
        copia = arbol.diccionario()->Miembros();
    }
    // A copy of a container's members is the copier's own, not the document's.
    ASSERT_EQ(copia->size(), 2u);
    EXPECT_EQ(copia->at(1).second.diccionario(), interior);
    copia.reset();
    for (int i = 0; i < 100; ++i) lista->Add(Decimal(i));
    interior->Add(QStringLiteral("d"), ValorJson(QStringLiteral("y")));
    EXPECT_EQ(EnUnaLinea(ValorJson(interior)), QStringLiteral(R"({"c": "x","d": "y"})"));
    ASSERT_EQ(lista->Count(), 102);
    EXPECT_EQ(lista->Item(2).texto(), QStringLiteral("dos"));
    EXPECT_EQ(lista->Item(102).numero(), Decimal(99));
}

// The reader's texts lie in the document's memory, which the next document reuses: every text
// that leaves the tree (a value's text, a copied value or key, escaped or not) must keep its own.
TEST(JsonDecode, LosTextosQueSalenDelArbolSobrevivenAlDocumento) {
    QString texto, escapado;
    std::optional<ValorJson> copiado;
    std::optional<MiembrosJson> miembros;
    {
        const ValorJson arbol = JsonDecode(QByteArrayView("{\"clave_larga\": \"un texto\", \"e\": \"a\\nb\"}"));
        texto = arbol.diccionario()->Item(QStringLiteral("clave_larga")).texto();
        escapado = arbol.diccionario()->Miembros()[1].second.texto();
        copiado = arbol.diccionario()->Miembros()[0].second;
        miembros = arbol.diccionario()->Miembros();
    }
    // Another document of the same shape takes the freed memory and writes over it.
    const ValorJson otro = JsonDecode(QByteArrayView("{\"xxxxx_xxxxx\": \"xx xxxxx\", \"x\": \"x\\nx\"}"));
    EXPECT_EQ(texto, QStringLiteral("un texto"));
    EXPECT_EQ(escapado, QStringLiteral("a\nb"));
    EXPECT_EQ(copiado->texto(), QStringLiteral("un texto"));
    EXPECT_EQ(miembros->at(0).first.texto(), QStringLiteral("clave_larga"));
    EXPECT_EQ(miembros->at(1).second.vistaTexto(), u"a\nb");
}

// Numbers of up to 18 digits take a shorter way than other numbers; both must give the same
// decimal, sign and scale included.
TEST(JsonDecode, LosNumerosCortosSeLeenComoLosDemas) {
    const QString numeros[] = {"0", "-0", "+0", "7", "+7", "-7", "007", "-00", "123456789012345678", "-123456789012345678",
                               "999999999999999999", "1234567890123456789", "-9223372036854775808", "79228162514264337593543950335",
                               "1.0", "-0.0", "1e3", "1.5", "-1.50", "+10.25", "00.10", ".5", "-.5", "5.", "0.00000000000000001", "0.000000000000000001",
                               "12345678901234567.8", "-99999999999999999.9", "1234567890123456789.0", "0.1234567890123456789",
                               "1.5e2", "-1534.5E-1"};
    for (const QString& n : numeros) {
        SCOPED_TRACE(n.toStdString());
        const ValorJson arbol = JsonDecode(u'[' + n + u']');
        ASSERT_EQ(JsonErrorText(), QString());
        const Decimal leido = arbol.lista()->Item(1).numero();
        const Decimal esperado = Decimal::DesdeTexto(n);
        EXPECT_EQ(leido.Mantisa(), esperado.Mantisa());
        EXPECT_EQ(leido.Escala(), esperado.Escala());
        EXPECT_EQ(leido.Negativo(), esperado.Negativo());
        EXPECT_EQ(leido.Texto(), esperado.Texto());
    }
}

// The memory of a freed document serves the next ones, never one that is still alive.
TEST(JsonDecode, UnArbolVivoNoCompartePorMemoriaConLosQueSeLeenDespues) {
    auto documento = [](int n) {
        QString texto = QStringLiteral("[");
        for (int i = 0; i < 20000; ++i) texto += QStringLiteral("{\"n\": %1, \"t\": \"texto %1\"},").arg(n * 100000 + i);
        return texto + QStringLiteral("{}]");
    };
    std::vector<ValorJson> vivos;
    for (int n = 0; n < 6; ++n) {
        if (n % 2 == 0) JsonDecode(documento(100 + n));  // read and freed at once
        vivos.push_back(JsonDecode(documento(n)));
    }
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const auto& registros = vivos[size_t(n)].lista();
        ASSERT_EQ(registros->Count(), 20001);
        for (qsizetype i = 1; i <= 20000; i += 997) {
            const auto& r = registros->Item(i).diccionario();
            EXPECT_EQ(r->Item(QStringLiteral("n")).numero(), Decimal(n * 100000 + i - 1));
            EXPECT_EQ(r->Item(QStringLiteral("t")).texto(), QStringLiteral("texto %1").arg(n * 100000 + i - 1));
        }
    }
}
