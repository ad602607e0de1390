// Fuzz target: the lenient JSON reader on arbitrary UTF-8; a tree read without complaint is
// written as strict JSON and must read back to the same text.
#include "json/JSON.h"
#include "json/JsonEstricto.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The key reader has no escapes: keys holding what strict JSON escapes, or quotes, cannot come back.
bool ClavesLegibles(const json::ValorJson& raiz) {
    std::vector<const json::ValorJson*> pendientes{&raiz};
    while (!pendientes.empty()) {
        const json::ValorJson* v = pendientes.back();
        pendientes.pop_back();
        if (v->esLista()) {
            for (const json::ValorJson& e : v->lista()->Elementos()) pendientes.push_back(&e);
        } else if (v->esDiccionario()) {
            for (const auto& [clave, valor] : v->diccionario()->Miembros()) {
                for (QChar c : clave.vista())
                    if (c.unicode() < 0x20 || c == u'"' || c == u'\'' || c == u'\\' || c.isSurrogate()) return false;
                pendientes.push_back(&valor);
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const json::ValorJson desdeBytes = json::JsonDecode(bytes);
    const QString registroDesdeBytes = json::JsonErrorText();
    const QString texto = QString::fromUtf8(bytes);
    const json::ValorJson arbol = json::JsonDecode(texto);
    // The bytes and their UTF-16 text give the same tree and the same log.
    if (!(desdeBytes == arbol) || registroDesdeBytes != json::JsonErrorText()) std::abort();
    // Equal numbers may still differ in scale (1.5 and 1.50); the strict text tells them apart.
    if (!arbol.esVacio() && json::JsonEstricto(desdeBytes) != json::JsonEstricto(arbol)) std::abort();
    if (arbol.esVacio()) return 0;
    const bool limpio = json::JsonErrorText().isEmpty();
    const QString estricto = json::JsonEstricto(arbol);
    if (!limpio || !ClavesLegibles(arbol)) return 0;
    const json::ValorJson releido = json::JsonDecode(estricto);
    if (!json::JsonErrorText().isEmpty() || json::JsonEstricto(releido) != estricto) std::abort();
    return 0;
}
