// The strict JSON writer, with a stack of its own so that any depth can be written, handing its
// text on in pieces.
#include "json/JsonEstricto.h"

#include <algorithm>
#include <vector>

namespace json {

void EscribirTextoJson(QString& salida, QStringView texto) {
    static const char16_t Hex[] = u"0123456789abcdef";
    salida += QLatin1Char('"');
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        switch (c) {
            case u'"': salida += QLatin1String("\\\""); continue;
            case u'\\': salida += QLatin1String("\\\\"); continue;
            case u'\b': salida += QLatin1String("\\b"); continue;
            case u'\f': salida += QLatin1String("\\f"); continue;
            case u'\n': salida += QLatin1String("\\n"); continue;
            case u'\r': salida += QLatin1String("\\r"); continue;
            case u'\t': salida += QLatin1String("\\t"); continue;
            default: break;
        }
        bool escapar = c < 0x20;
        if (QChar::isHighSurrogate(c)) {
            // Both halves of the pair are copied and i skips past the low surrogate, so the next
            // turn does not see it alone and escape it.
            if (i + 1 < n && QChar::isLowSurrogate(texto.at(i + 1).unicode())) {
                salida += texto.at(i);
                salida += texto.at(++i);
                continue;
            }
            escapar = true;
        } else if (QChar::isLowSurrogate(c)) {
            escapar = true;
        }
        if (escapar) {
            const char16_t e[] = {u'\\', u'u', Hex[c >> 12], Hex[(c >> 8) & 15], Hex[(c >> 4) & 15], Hex[c & 15]};
            salida.append(reinterpret_cast<const QChar*>(e), 6);
        } else {
            salida += QChar(c);
        }
    }
    salida += QLatin1Char('"');
}

namespace {

// Writes a newline and then two blanks per level, with the level capped at
// ProfundidadMaximaDeSangria: level 3 gives 6 blanks, level 40 gives 64.
void Sangrar(QString& salida, qsizetype nivel) {
    static const QString Blancos(ProfundidadMaximaDeSangria * 2, QLatin1Char(' '));
    salida += QLatin1Char('\n');
    salida += QStringView(Blancos).first(std::min(nivel, ProfundidadMaximaDeSangria) * 2);
}

// The size at which the text written so far is handed on.
constexpr qsizetype LargoDePieza = 64 * 1024;

// One container being written and the index of its next member.
struct Pendiente {
    const ValorJson* contenedor;
    size_t siguiente;
};

}  // namespace

QString JsonEstricto(const ValorJson& valor) {
    QString texto;
    JsonEstricto(valor, [&](QStringView pieza) { texto += pieza; });
    return texto;
}

void JsonEstricto(const ValorJson& raiz, const std::function<void(QStringView)>& destino) {
    QString salida;
    salida.reserve(LargoDePieza + 1024);
    // Between two values, so a piece never ends inside a text.
    auto entregar = [&](qsizetype minimo) {
        // At the end minimo is 1, so destino receives the rest only if it is not empty and never
        // gets an empty piece.
        if (salida.size() < minimo) return;
        destino(salida);
        salida.resize(0);
    };
    // This stack takes the place of recursion. Each entry points into the tree, which is only read
    // while writing.
    std::vector<Pendiente> pila;
    // Writes a value; a non-empty container is opened and left on the stack.
    auto escribir = [&](const ValorJson& v) {
        if (v.esDiccionario()) {
            if (v.diccionario()->Count() == 0) salida += QLatin1String("{}");
            else {
                salida += QLatin1Char('{');
                pila.push_back({&v, 0});
            }
        } else if (v.esLista()) {
            if (v.lista()->Count() == 0) salida += QLatin1String("[]");
            else {
                salida += QLatin1Char('[');
                pila.push_back({&v, 0});
            }
        } else if (v.esTexto()) {
            EscribirTextoJson(salida, v.vistaTexto());
        } else if (v.esNumero()) {
            salida += v.numero().Texto();
        } else if (v.esBooleano()) {
            salida += v.booleano() ? QLatin1String("true") : QLatin1String("false");
        } else {
            salida += QLatin1String("null");
        }
    };
    escribir(raiz);
    while (!pila.empty()) {
        // The check runs only between values, so a piece can pass LargoDePieza by the length of
        // the last value written.
        entregar(LargoDePieza);
        Pendiente& p = pila.back();
        // The members of the top-level container sit at level 1 (2 blanks); its closing bracket
        // sits at level 0.
        const qsizetype nivel = qsizetype(pila.size());
        const ValorJson& c = *p.contenedor;
        const size_t total = c.esDiccionario() ? c.diccionario()->Miembros().size() : c.lista()->Elementos().size();
        // Once every member is written, the bracket closes at the parent's indentation and the
        // entry is popped; the parent then goes on with its next member.
        if (p.siguiente == total) {
            Sangrar(salida, nivel - 1);
            salida += QLatin1Char(c.esDiccionario() ? '}' : ']');
            pila.pop_back();
            continue;
        }
        // Every member except the first is preceded by a comma.
        if (p.siguiente > 0) salida += QLatin1Char(',');
        Sangrar(salida, nivel);
        // The index advances before escribir, which may push_back onto pila and so invalidate the
        // reference p; p is not used after that call.
        const size_t i = p.siguiente++;
        if (c.esDiccionario()) {
            const auto& miembro = c.diccionario()->Miembros()[i];
            EscribirTextoJson(salida, miembro.first.vista());
            salida += QLatin1String(": ");
            escribir(miembro.second);
        } else {
            escribir(c.lista()->Elementos()[i]);
        }
    }
    // Hands on whatever text remains after the top-level value is closed.
    entregar(1);
}

}  // namespace json
