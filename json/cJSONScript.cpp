// The script evaluator's commands.
#include "json/cJSONScript.h"

#include "platform/Dialogos.h"
#include "platform/ErrorEjecucion.h"
#include "json/JSON.h"
#include "json/cStringBuilder.h"

#include <QStringList>

namespace json {

using plataforma::Lanzar;
namespace errores = plataforma::errores;

namespace {

const QString NivelExcedido = QStringLiteral("ERROR: Nesting level exceeded.");

// The nesting depth comes back down however the call ends: an error left behind must not make
// every later script on the same object hit the limit sooner.
class Anidamiento {
public:
    explicit Anidamiento(int32_t& profundidad) : profundidad_(profundidad) { ++profundidad_; }
    ~Anidamiento() { --profundidad_; }
    Anidamiento(const Anidamiento&) = delete;
    Anidamiento& operator=(const Anidamiento&) = delete;

private:
    int32_t& profundidad_;
};

// What a missing member or a dictionary's item by number reads as.
const ValorJson Ninguno;

// The member `nombre` of a parameter object: empty when a dictionary lacks it. A list has no
// named members (error 5); a value that is no object at all raises error 424. The object is the
// script's, which outlives its evaluation, so its members are not copied.
const ValorJson& Miembro(const ValorJson& objeto, const QString& nombre) {
    if (objeto.esDiccionario()) {
        const ValorJson* valor = objeto.diccionario()->Buscado(nombre);
        return valor ? *valor : Ninguno;
    }
    if (objeto.esLista()) Lanzar(errores::ArgumentoNoValido);
    Lanzar(errores::SeRequiereUnObjeto);
}

// A value's text form where a command reads it as text without evaluating it.
QString TextoDe(const ValorJson& v) {
    if (v.esTexto()) return v.texto();
    if (v.esNumero()) return v.numero().Texto();
    if (v.esBooleano()) return v.booleano() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.esObjeto()) Lanzar(errores::TiposNoCoinciden);
    return QString();
}

// The key under which "set" keeps a variable: its name as parsed, kinds kept apart.
QString ClaveDeVariable(const ValorJson& nombre) {
    if (nombre.esTexto()) return QLatin1Char('T') + nombre.texto();
    if (nombre.esNumero()) return QLatin1Char('N') + nombre.numero().Texto();
    if (nombre.esBooleano()) return nombre.booleano() ? QStringLiteral("B1") : QStringLiteral("B0");
    if (nombre.esNulo()) return QStringLiteral("Z");
    if (nombre.esVacio()) return QStringLiteral("E");
    const void* objeto = nombre.esLista() ? static_cast<const void*>(nombre.lista().get()) : nombre.diccionario().get();
    return QLatin1Char('O') + QString::number(reinterpret_cast<quintptr>(objeto));
}

}  // namespace

QString cJSONScript::Eval(const QString& sJSON) {
    const ValorJson raiz = JsonDecode(sJSON);
    if (!JsonErrorText().isEmpty() || raiz.esVacio()) {
        plataforma::MsgBox(JsonErrorText(), plataforma::estilo::vbExclamation, QStringLiteral("Parser Error"));
        return QString();
    }
    cStringBuilder salida;
    const qsizetype total = raiz.esLista() ? raiz.lista()->Count() : raiz.diccionario()->Count();
    for (qsizetype i = 1; i <= total; ++i) {
        // A dictionary's items are looked up by number, which none of its text keys is.
        const ValorJson& item = raiz.esLista() ? raiz.lista()->Item(i) : Ninguno;
        if (item.esNulo()) salida.Append(u"null");
        else if (item.esTexto()) salida.Append(item.vistaTexto());
        else if (item.esObjeto()) salida.Append(ExecCommand(item));
        else Lanzar(errores::SeRequiereUnObjeto);
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(const ValorJson& obj) {
    if (NestingDepth_ > 40) return NivelExcedido;
    Anidamiento anidamiento(NestingDepth_);
    if (obj.esNulo()) return QStringLiteral("null");
    if (obj.esTexto()) return obj.texto();
    if (obj.esBooleano()) return obj.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    if (obj.esDiccionario()) {
        const std::shared_ptr<DiccionarioJson> comandos = obj.diccionario();
        return Comandos(*comandos);
    }
    if (obj.esLista()) {
        const std::shared_ptr<ListaJson> lista = obj.lista();
        cStringBuilder salida;
        for (const ValorJson& item : lista->Elementos()) salida.Append(ExecCommand(item));
        return salida.toString();
    }
    // Numbers are written with a decimal point whatever the regional settings say.
    return obj.esNumero() ? obj.numero().Texto().replace(QLatin1Char(','), QLatin1Char('.')) : QString();
}

QString cJSONScript::Comandos(const DiccionarioJson& comandos) {
    cStringBuilder salida;
    for (const auto& miembro : comandos.Miembros()) {
        const QStringView clave = miembro.first.vista();
        const ValorJson& valor = miembro.second;
        QString parametro;
        if (valor.esTexto()) parametro = valor.texto();
        else if (!valor.esObjeto()) Lanzar(errores::SeRequiereUnObjeto);
        // Commands that read members need an object; a text value is the original's Nothing.
        auto objeto = [&]() -> const ValorJson& {
            if (!valor.esObjeto()) Lanzar(errores::VariableDeObjetoNoEstablecida);
            return valor;
        };
        auto evaluado = [&](const char* nombre) { return ExecCommand(Miembro(objeto(), QLatin1String(nombre))); };

        const QString comando = clave.toString().toLower();
        if (comando == QLatin1String("alert")) {
            const QString mensaje = evaluado("message");
            const QString titulo = evaluado("title");
            plataforma::MsgBox(mensaje, plataforma::estilo::vbInformation, titulo);
        } else if (comando == QLatin1String("input")) {
            const QString pregunta = evaluado("prompt");
            const QString titulo = evaluado("title");
            const QString defecto = evaluado("default");
            salida.Append(plataforma::InputBox(pregunta, titulo, defecto));
        } else if (comando == QLatin1String("switch")) {
            QString resultado = evaluado("default");
            const QString caso = evaluado("case").toLower();
            const ValorJson& items = Miembro(objeto(), QStringLiteral("items"));
            // Going through a dictionary gives its keys, which are texts and have no members.
            if (items.esDiccionario() && items.diccionario()->Count() > 0) Lanzar(errores::SeRequiereUnObjeto);
            if (!items.esObjeto()) Lanzar(errores::SeRequiereUnObjeto);
            if (items.esLista()) {
                for (const ValorJson& item : items.lista()->Elementos()) {
                    // A null case equals nothing, as the original's comparison with Null is never true.
                    const ValorJson& casoDelItem = Miembro(item, QStringLiteral("case"));
                    if (!casoDelItem.esNulo() && TextoDe(casoDelItem).toLower() == caso) {
                        resultado = ExecCommand(Miembro(item, QStringLiteral("return")));
                        break;
                    }
                }
            }
            salida.Append(resultado);
        } else if (comando == QLatin1String("set")) {
            if (!Variables) Variables = std::make_unique<QHash<QString, QString>>();
            const QString nombre = ClaveDeVariable(Miembro(objeto(), QStringLiteral("name")));
            Variables->insert(nombre, evaluado("value"));
        } else if (comando == QLatin1String("get")) {
            if (!Variables) Variables = std::make_unique<QHash<QString, QString>>();
            const QString nombre = QLatin1Char('T') + TextoDe(Miembro(objeto(), QStringLiteral("name")));
            QString texto = ExecCommand(ValorJson(Variables->value(nombre)));
            if (texto.isEmpty()) texto = evaluado("default");
            salida.Append(texto);
        } else if (comando == QLatin1String("if")) {
            const QString primero = evaluado("value1");
            const QString segundo = evaluado("value2");
            const QString tipo = TextoDe(Miembro(objeto(), QStringLiteral("type"))).toLower();
            bool cumple = false;
            if (tipo == QLatin1String("eq")) cumple = primero.toLower() == segundo.toLower();
            else if (tipo == QLatin1String("gt")) cumple = primero > segundo;
            else if (tipo == QLatin1String("lt")) cumple = primero < segundo;
            else if (tipo == QLatin1String("gte")) cumple = primero >= segundo;
            else if (tipo == QLatin1String("lte")) cumple = primero <= segundo;
            salida.Append(evaluado(cumple ? "true" : "false"));
        } else if (comando == QLatin1String("return")) {
            if (!valor.esTexto()) Lanzar(errores::TiposNoCoinciden);
            salida.Append(parametro);
        } else {
            if (valor.esDiccionario()) {
                QStringList partes;
                for (const auto& miembro : valor.diccionario()->Miembros()) partes << TextoDe(miembro.second);
                parametro = partes.join(QLatin1Char(','));
            }
            salida.Append(u"<%");
            salida.Append(clave.toString().toUpper());
            salida.Append(u"(");
            salida.Append(parametro);
            salida.Append(u")%>");
        }
    }
    return salida.toString();
}

}  // namespace json
