// The value tree: dictionary look-ups, deep comparison, and freeing without recursion.
#include "json/ValorJson.h"

#include "platform/ErrorEjecucion.h"

namespace json {

namespace {
constexpr qsizetype LargoSinIndice = 8;
}  // namespace

namespace {
// How deep containers are freed by plain recursion before the rest is freed from a list.
constexpr int ProfundidadRecursiva = 200;
thread_local int profundidadLiberando = 0;
}  // namespace

// Freeing a tree nested a million levels deep must take no stack: below a fixed depth each
// container dies with its own containers already moved onto a list of pending ones, which that
// container then empties one by one.
struct Liberador {
    static void Apartar(std::vector<ValorJson>& pendientes, ValorJson& hijo) {
        // Only a container that nothing else holds dies with its parent.
        if ((hijo.esLista() && hijo.lista().use_count() == 1) || (hijo.esDiccionario() && hijo.diccionario().use_count() == 1)) {
            pendientes.push_back(std::move(hijo));
            hijo = ValorJson();
        }
    }
    static void Vaciar(std::vector<ValorJson>& pendientes) {
        while (!pendientes.empty()) {
            ValorJson v = std::move(pendientes.back());
            pendientes.pop_back();
            if (v.esLista()) {
                for (ValorJson& e : v.lista()->elementos_) Apartar(pendientes, e);
            } else {
                for (auto& m : v.diccionario()->miembros_) Apartar(pendientes, m.second);
            }
        }
    }
    template <typename Hijos, typename Valor>
    static void Liberar(Hijos& hijos, Valor valorDe) {
        if (profundidadLiberando < ProfundidadRecursiva) {
            ++profundidadLiberando;
            hijos.clear();
            --profundidadLiberando;
            return;
        }
        std::vector<ValorJson> pendientes;
        for (auto& h : hijos) Apartar(pendientes, valorDe(h));
        Vaciar(pendientes);
    }
};

ListaJson::~ListaJson() {
    Liberador::Liberar(elementos_, [](ValorJson& v) -> ValorJson& { return v; });
}

DiccionarioJson::~DiccionarioJson() {
    Liberador::Liberar(miembros_, [](MiembroJson& m) -> ValorJson& { return m.second; });
}

qsizetype DiccionarioJson::Buscar(const QString& clave) const {
    if (!indice_.isEmpty()) return indice_.value(clave, -1);
    for (qsizetype i = 0; i < qsizetype(miembros_.size()); ++i)
        if (miembros_[size_t(i)].first.vista() == clave) return i;
    return -1;
}

void DiccionarioJson::Add(QString clave, ValorJson valor) {
    if (Buscar(clave) >= 0) plataforma::Lanzar(plataforma::errores::ClaveYaAsociada);
    AddNueva(std::move(clave), std::move(valor));
}

void DiccionarioJson::AddNueva(QString clave, ValorJson valor) { AddNueva(TextoJson(clave), std::move(valor)); }

void DiccionarioJson::AddNueva(TextoJson clave, ValorJson valor) {
    miembros_.emplace_back(std::move(clave), std::move(valor));
    const qsizetype ultimo = qsizetype(miembros_.size()) - 1;
    if (!indice_.isEmpty()) {
        indice_.insert(miembros_.back().first.vista(), ultimo);
    } else if (ultimo == LargoSinIndice) {
        indice_.reserve(LargoSinIndice * 2);
        for (qsizetype i = 0; i <= ultimo; ++i) indice_.insert(miembros_[size_t(i)].first.vista(), i);
    }
}

void DiccionarioJson::AddNuevas(MiembroJson* desde, MiembroJson* hasta) {
    if (miembros_.size() + size_t(hasta - desde) <= size_t(LargoSinIndice)) {
        miembros_.insert(miembros_.end(), std::make_move_iterator(desde), std::make_move_iterator(hasta));
        return;
    }
    for (; desde != hasta; ++desde) AddNueva(std::move(desde->first), std::move(desde->second));
}

ValorJson DiccionarioJson::Item(const QString& clave) const {
    const ValorJson* valor = Buscado(clave);
    return valor ? *valor : ValorJson();
}

const ValorJson* DiccionarioJson::Buscado(const QString& clave) const {
    const qsizetype i = Buscar(clave);
    return i < 0 ? nullptr : &miembros_[size_t(i)].second;
}

const ValorJson& ListaJson::Item(qsizetype indice) const {
    if (indice < 1 || indice > Count()) plataforma::Lanzar(plataforma::errores::SubindiceFueraDeIntervalo);
    return elementos_[size_t(indice - 1)];
}

bool ValorJson::operator==(const ValorJson& otro) const {
    if (v_.index() != otro.v_.index()) return false;
    if (esLista()) {
        const auto& a = lista()->Elementos();
        const auto& b = otro.lista()->Elementos();
        return a == b;
    }
    if (esDiccionario()) return diccionario()->Miembros() == otro.diccionario()->Miembros();
    return v_ == otro.v_;
}

}  // namespace json
