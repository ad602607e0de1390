// The values a JSON text becomes: empty (no value), null, booleans, exact decimals, texts, and
// dictionaries and lists, which are shared by reference as the original's objects are.
#pragma once

#include "platform/Decimal.h"
#include "json/ZonaJson.h"

#include <QHash>
#include <QString>
#include <iterator>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace json {

using plataforma::Decimal;

class DiccionarioJson;
class ListaJson;

struct Nulo {
    bool operator==(const Nulo&) const = default;
};

// The reader's texts have no allocation of their own: their characters lie in the document's zone,
// which frees them with the tree. Whatever leaves the tree (a copy, a text handed to a caller) is
// given its own, so it never outlives those characters.
inline bool SinDatosPropios(const QString& texto) { return texto.capacity() == 0 && !texto.isEmpty(); }
inline QString TextoPropio(const QString& texto) {
    return SinDatosPropios(texto) ? QString(texto.constData(), texto.size()) : texto;
}

// A dictionary's key: the reader's lie in the zone as its texts do.
class ClaveJson {
public:
    ClaveJson() = default;
    ClaveJson(QString texto) : texto_(std::move(texto)) {}
    ClaveJson(const ClaveJson& otra) : texto_(TextoPropio(otra.texto_)) {}
    ClaveJson(ClaveJson&&) noexcept = default;
    ClaveJson& operator=(const ClaveJson& otra) {
        texto_ = TextoPropio(otra.texto_);
        return *this;
    }
    ClaveJson& operator=(ClaveJson&&) noexcept = default;

    // Valid while the dictionary holds the key.
    QStringView vista() const { return texto_; }
    QString texto() const { return TextoPropio(texto_); }
    bool operator==(const ClaveJson& otra) const { return texto_ == otra.texto_; }
    bool operator==(const QString& otra) const { return texto_ == otra; }

private:
    friend class DiccionarioJson;
    QString texto_;
};

class ValorJson {
public:
    ValorJson() = default;  // empty
    ValorJson(Nulo) : v_(Nulo{}) {}
    ValorJson(bool b) : v_(b) {}
    ValorJson(Decimal d) : v_(d) {}
    ValorJson(QString texto) : v_(std::move(texto)) {}
    // A literal would otherwise become a boolean through its pointer.
    ValorJson(const char*) = delete;
    ValorJson(const char16_t*) = delete;
    ValorJson(std::shared_ptr<DiccionarioJson> d) : v_(std::move(d)) {}
    ValorJson(std::shared_ptr<ListaJson> l) : v_(std::move(l)) {}
    ValorJson(const ValorJson& otro) : v_(otro.v_) { Apropiar(); }
    ValorJson(ValorJson&&) noexcept = default;
    ValorJson& operator=(const ValorJson& otro) {
        v_ = otro.v_;
        Apropiar();
        return *this;
    }
    ValorJson& operator=(ValorJson&&) noexcept = default;

    bool esVacio() const { return std::holds_alternative<std::monostate>(v_); }
    bool esNulo() const { return std::holds_alternative<Nulo>(v_); }
    bool esBooleano() const { return std::holds_alternative<bool>(v_); }
    bool esNumero() const { return std::holds_alternative<Decimal>(v_); }
    bool esTexto() const { return std::holds_alternative<QString>(v_); }
    bool esDiccionario() const { return std::holds_alternative<std::shared_ptr<DiccionarioJson>>(v_); }
    bool esLista() const { return std::holds_alternative<std::shared_ptr<ListaJson>>(v_); }
    bool esObjeto() const { return esDiccionario() || esLista(); }

    bool booleano() const { return std::get<bool>(v_); }
    const Decimal& numero() const { return std::get<Decimal>(v_); }
    QString texto() const { return TextoPropio(std::get<QString>(v_)); }
    // The same without a copy, valid while the value lives.
    QStringView vistaTexto() const { return std::get<QString>(v_); }
    const std::shared_ptr<DiccionarioJson>& diccionario() const { return std::get<std::shared_ptr<DiccionarioJson>>(v_); }
    const std::shared_ptr<ListaJson>& lista() const { return std::get<std::shared_ptr<ListaJson>>(v_); }

    // Deep comparison: same kinds, equal numbers and texts, members in the same order.
    bool operator==(const ValorJson& otro) const;

private:
    void Apropiar() {
        if (QString* t = std::get_if<QString>(&v_); t && SinDatosPropios(*t)) *t = TextoPropio(*t);
    }

    std::variant<std::monostate, Nulo, bool, Decimal, QString, std::shared_ptr<DiccionarioJson>, std::shared_ptr<ListaJson>> v_;
};

using MiembroJson = std::pair<ClaveJson, ValorJson>;
using MiembrosJson = std::vector<MiembroJson, AsignadorJson<MiembroJson>>;
using ElementosJson = std::vector<ValorJson, AsignadorJson<ValorJson>>;

// Text keys compared exactly, kept in the order they were added.
class DiccionarioJson {
public:
    explicit DiccionarioJson(const AsignadorJson<MiembroJson>& asignador = {}) : miembros_(asignador) {}
    DiccionarioJson(const DiccionarioJson&) = delete;
    DiccionarioJson& operator=(const DiccionarioJson&) = delete;
    ~DiccionarioJson();

    // A key already present raises error 457 and leaves the dictionary as it was.
    void Add(QString clave, ValorJson valor);
    // The same for a key the caller knows is not there (the reader has checked it already).
    void AddNueva(QString clave, ValorJson valor);
    // The same for a run of members, taken from where they are.
    void AddNuevas(MiembroJson* desde, MiembroJson* hasta);
    bool Exists(const QString& clave) const { return Buscar(clave) >= 0; }
    void Reservar(qsizetype miembros) { miembros_.reserve(size_t(miembros)); }
    // The value of a key; empty when the dictionary does not hold it (nothing is added).
    ValorJson Item(const QString& clave) const;
    // The same where the dictionary keeps it, without a copy; null when it does not hold the key.
    const ValorJson* Buscado(const QString& clave) const;
    qsizetype Count() const { return miembros_.size(); }
    const MiembrosJson& Miembros() const { return miembros_; }

private:
    friend struct Liberador;
    qsizetype Buscar(const QString& clave) const;

    MiembrosJson miembros_;
    // Built once the dictionary is long enough for a linear search to cost more than hashing.
    QHash<QString, qsizetype> indice_;
};

// Elements numbered from 1, in the order they were added.
class ListaJson {
public:
    explicit ListaJson(const AsignadorJson<ValorJson>& asignador = {}) : elementos_(asignador) {}
    ListaJson(const ListaJson&) = delete;
    ListaJson& operator=(const ListaJson&) = delete;
    ~ListaJson();

    void Add(ValorJson valor) { elementos_.push_back(std::move(valor)); }
    void AddVarios(ValorJson* desde, ValorJson* hasta) {
        elementos_.insert(elementos_.end(), std::make_move_iterator(desde), std::make_move_iterator(hasta));
    }
    void Reservar(qsizetype elementos) { elementos_.reserve(size_t(elementos)); }
    qsizetype Count() const { return qsizetype(elementos_.size()); }
    // 1-based; an index outside 1..Count raises error 9.
    const ValorJson& Item(qsizetype indice) const;
    const ElementosJson& Elementos() const { return elementos_; }

private:
    friend struct Liberador;
    ElementosJson elementos_;
};

}  // namespace json
