// The values a JSON text becomes: empty (no value), null, booleans, exact decimals, texts, and
// dictionaries and lists, which are shared by reference as the original's objects are.
#pragma once

#include "platform/Decimal.h"
#include "json/ZonaJson.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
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

// A text of the tree in sixteen bytes. A read document's texts and keys lie in its zone and
// cost no allocation of their own; any other, and any copy, has characters of its own, so a
// text that leaves the tree never outlives the zone.
class TextoJson {
public:
    TextoJson() = default;
    explicit TextoJson(QStringView texto) { Copiar(texto); }
    // Characters the caller keeps alive for as long as the text lives: the reader's, in the zone
    // that every container of the document holds.
    static TextoJson EnZona(QStringView texto) {
        TextoJson t;
        t.datos_ = texto.utf16();
        t.largo_ = uint64_t(texto.size());
        return t;
    }
    TextoJson(const TextoJson& otro) { Copiar(otro.vista()); }
    TextoJson(TextoJson&& otro) noexcept : datos_(std::exchange(otro.datos_, nullptr)), largo_(std::exchange(otro.largo_, 0)) {}
    TextoJson& operator=(TextoJson otro) noexcept {
        std::swap(datos_, otro.datos_);
        std::swap(largo_, otro.largo_);
        return *this;
    }
    ~TextoJson() {
        if (largo_ & Propio) delete[] datos_;
    }

    // Valid while the text lives.
    QStringView vista() const { return QStringView(datos_, qsizetype(largo_ & ~Propio)); }
    QString texto() const { return datos_ ? vista().toString() : QStringLiteral(""); }
    bool operator==(const TextoJson& otro) const { return vista() == otro.vista(); }

private:
    static constexpr uint64_t Propio = uint64_t(1) << 63;
    void Copiar(QStringView texto) {
        if (texto.isEmpty()) return;
        char16_t* datos = new char16_t[size_t(texto.size())];
        std::copy(texto.utf16(), texto.utf16() + texto.size(), datos);
        datos_ = datos;
        largo_ = uint64_t(texto.size()) | Propio;
    }

    const char16_t* datos_ = nullptr;
    uint64_t largo_ = 0;
};

class ValorJson {
public:
    ValorJson() = default;  // empty
    ValorJson(Nulo) : v_(Nulo{}) {}
    ValorJson(bool b) : v_(b) {}
    ValorJson(Decimal d) : v_(d) {}
    ValorJson(const QString& texto) : v_(TextoJson(texto)) {}
    ValorJson(TextoJson texto) : v_(std::move(texto)) {}
    // A literal would otherwise become a boolean through its pointer.
    ValorJson(const char*) = delete;
    ValorJson(const char16_t*) = delete;
    ValorJson(std::shared_ptr<DiccionarioJson> d) : v_(std::move(d)) {}
    ValorJson(std::shared_ptr<ListaJson> l) : v_(std::move(l)) {}

    bool esVacio() const { return std::holds_alternative<std::monostate>(v_); }
    bool esNulo() const { return std::holds_alternative<Nulo>(v_); }
    bool esBooleano() const { return std::holds_alternative<bool>(v_); }
    bool esNumero() const { return std::holds_alternative<Decimal>(v_); }
    bool esTexto() const { return std::holds_alternative<TextoJson>(v_); }
    bool esDiccionario() const { return std::holds_alternative<std::shared_ptr<DiccionarioJson>>(v_); }
    bool esLista() const { return std::holds_alternative<std::shared_ptr<ListaJson>>(v_); }
    bool esObjeto() const { return esDiccionario() || esLista(); }

    bool booleano() const { return std::get<bool>(v_); }
    const Decimal& numero() const { return std::get<Decimal>(v_); }
    QString texto() const { return std::get<TextoJson>(v_).texto(); }
    // The same without a copy, valid while the value lives.
    QStringView vistaTexto() const { return std::get<TextoJson>(v_).vista(); }
    const std::shared_ptr<DiccionarioJson>& diccionario() const { return std::get<std::shared_ptr<DiccionarioJson>>(v_); }
    const std::shared_ptr<ListaJson>& lista() const { return std::get<std::shared_ptr<ListaJson>>(v_); }

    // Deep comparison: same kinds, equal numbers and texts, members in the same order.
    bool operator==(const ValorJson& otro) const;

private:
    std::variant<std::monostate, Nulo, bool, Decimal, TextoJson, std::shared_ptr<DiccionarioJson>, std::shared_ptr<ListaJson>> v_;
};

using MiembroJson = std::pair<TextoJson, ValorJson>;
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
    void AddNueva(TextoJson clave, ValorJson valor);

    MiembrosJson miembros_;
    // Built once the dictionary is long enough for a linear search to cost more than hashing.
    // Its keys are views of the members' texts, which stay where they are when the members move.
    QHash<QStringView, qsizetype> indice_;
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
