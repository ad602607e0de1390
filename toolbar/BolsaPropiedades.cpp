// The in-memory property bag.
#include "toolbar/BolsaPropiedades.h"

#include "platform/Texto.h"

namespace barra {

BolsaPropiedadesMemoria::BolsaPropiedadesMemoria(const QVariantMap& valores) {
    // Entries arrive in the map's own key order, which QVariantMap keeps sorted case-sensitively,
    // and carry an empty default because a saved map holds none.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) entradas_.append({it.key(), it.value(), QVariant()});
}

QVariant BolsaPropiedadesMemoria::LeerPropiedad(const QString& nombre, const QVariant& defecto) const {
    // A linear scan where the first match wins; keys are compared without case, so "nuevoenabled"
    // finds "NuevoEnabled".
    for (const Entrada& e : entradas_)
        if (plataforma::IgualesSinMayusculas(e.nombre, nombre)) return e.valor;
    return defecto;
}

void BolsaPropiedadesMemoria::EscribirPropiedad(const QString& nombre, const QVariant& valor, const QVariant& defecto) {
    for (Entrada& e : entradas_) {
        if (plataforma::IgualesSinMayusculas(e.nombre, nombre)) {
            e.valor = valor;
            e.defecto = defecto;
            return;
        }
    }
    // Unknown keys go at the end, so Entradas() keeps the order the control wrote them in.
    entradas_.append({nombre, valor, defecto});
}

QVariantMap BolsaPropiedadesMemoria::Mapa() const {
    QVariantMap mapa;
    // Defaults are dropped; only names and values go into the map.
    for (const Entrada& e : entradas_) mapa.insert(e.nombre, e.valor);
    return mapa;
}

}  // namespace barra
