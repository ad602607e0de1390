// The memory of one read document: its containers and their members are carved out of large
// blocks and given back all at once when the last of them dies, instead of one allocation each.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace json {

struct LiberarBloque {
    void operator()(std::byte* datos) const;
};
using DatosBloque = std::unique_ptr<std::byte[], LiberarBloque>;

class ZonaJson {
public:
    ZonaJson() = default;
    ~ZonaJson();
    ZonaJson(const ZonaJson&) = delete;
    ZonaJson& operator=(const ZonaJson&) = delete;

    void* Reservar(size_t bytes, size_t alineacion);
    bool Contiene(const void* p) const;
    // Once the reader is done, whatever a tree still allocates (a member added later) comes from
    // the heap, so a finished tree can be shared between threads like any other.
    void Cerrar() { cerrada_ = true; }
    bool Cerrada() const { return cerrada_; }

private:
    struct Bloque {
        DatosBloque datos;
        size_t largo;
    };
    std::vector<Bloque> bloques_;
    std::byte* libre_ = nullptr;
    size_t quedan_ = 0;
    size_t siguiente_ = 64 * 1024;
    bool cerrada_ = false;
};

// Allocates from a zone while it is open, from the heap otherwise (and when there is no zone).
template <typename T>
class AsignadorJson {
public:
    using value_type = T;

    AsignadorJson() = default;
    explicit AsignadorJson(std::shared_ptr<ZonaJson> zona) : zona_(std::move(zona)) {}
    template <typename U>
    AsignadorJson(const AsignadorJson<U>& otro) : zona_(otro.zona()) {}

    T* allocate(size_t n) {
        if (zona_ && !zona_->Cerrada()) return static_cast<T*>(zona_->Reservar(n * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (zona_ && zona_->Contiene(p)) return;
        std::allocator<T>().deallocate(p, n);
    }

    const std::shared_ptr<ZonaJson>& zona() const { return zona_; }
    template <typename U>
    bool operator==(const AsignadorJson<U>& otro) const { return zona_ == otro.zona(); }

private:
    std::shared_ptr<ZonaJson> zona_;
};

}  // namespace json
