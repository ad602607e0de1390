// The memory of one read document: its containers, their members and its texts are carved out of large
// blocks and given back all at once when the last of them dies, instead of one allocation each.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace json {

struct LiberarBloque {
    void operator()(std::byte* datos) const;
};
using DatosBloque = std::unique_ptr<std::byte[], LiberarBloque>;

class DuenoZona;

class ZonaJson {
public:
    ZonaJson(const ZonaJson&) = delete;
    ZonaJson& operator=(const ZonaJson&) = delete;

    // Every container of a document owns its zone. While the zone is open only the reader's thread
    // knows it, so its owners are counted without the atomic operations a shared tree needs.
    void Tomar() {
        if (!cerrada_) duenos_.store(duenos_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        else duenos_.fetch_add(1, std::memory_order_relaxed);
    }
    void Soltar() {
        if (cerrada_) {
            if (duenos_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
            return;
        }
        const size_t quedan = duenos_.load(std::memory_order_relaxed) - 1;
        duenos_.store(quedan, std::memory_order_relaxed);
        if (quedan == 0) delete this;
    }

    void* Reservar(size_t bytes, size_t alineacion) {
        const size_t relleno = (alineacion - reinterpret_cast<uintptr_t>(libre_) % alineacion) % alineacion;
        if (libre_ == nullptr || relleno + bytes > quedan_) return ReservarEnBloqueNuevo(bytes, alineacion);
        std::byte* p = libre_ + relleno;
        libre_ = p + bytes;
        quedan_ -= relleno + bytes;
        return p;
    }
    bool Contiene(const void* p) const;
    // Whether memory an allocator of this zone gives back is the zone's: a tree that never grew
    // after its read (nearly all) frees its containers without searching the blocks for each.
    bool Suya(const void* p) const { return !delMonton_.load(std::memory_order_relaxed) || Contiene(p); }
    void AnotarDelMonton() {
        if (!delMonton_.load(std::memory_order_relaxed)) delMonton_.store(true, std::memory_order_relaxed);
    }
    // Once the reader is done, whatever a tree still allocates (a member added later) comes from
    // the heap, so a finished tree can be shared between threads like any other.
    void Cerrar() { cerrada_ = true; }
    bool Cerrada() const { return cerrada_; }

private:
    friend class DuenoZona;
    ZonaJson() = default;
    ~ZonaJson();
    void* ReservarEnBloqueNuevo(size_t bytes, size_t alineacion);

    struct Bloque {
        DatosBloque datos;
        size_t largo;
    };
    std::vector<Bloque> bloques_;
    std::byte* libre_ = nullptr;
    size_t quedan_ = 0;
    size_t siguiente_ = 64 * 1024;
    bool cerrada_ = false;
    std::atomic<bool> delMonton_{false};  // an allocator of the closed zone has used the heap
    std::atomic<size_t> duenos_{1};
};

// One owner's hold on a zone.
class DuenoZona {
public:
    // A new zone, whose first owner this is.
    static DuenoZona Nueva() {
        DuenoZona d;
        d.zona_ = new ZonaJson;
        return d;
    }
    DuenoZona() = default;
    explicit DuenoZona(ZonaJson* zona) : zona_(zona) {
        if (zona_) zona_->Tomar();
    }
    DuenoZona(const DuenoZona& otro) : DuenoZona(otro.zona_) {}
    DuenoZona(DuenoZona&& otro) noexcept : zona_(std::exchange(otro.zona_, nullptr)) {}
    DuenoZona& operator=(DuenoZona otro) noexcept {
        std::swap(zona_, otro.zona_);
        return *this;
    }
    ~DuenoZona() {
        if (zona_) zona_->Soltar();
    }
    ZonaJson* get() const { return zona_; }

private:
    ZonaJson* zona_ = nullptr;
};

// Allocates from a zone while it is open, from the heap otherwise (and when there is no zone). It
// does not keep the zone alive: a container's members die before the container, whose own memory
// is allocated with a PropietarioJson.
template <typename T>
class AsignadorJson {
public:
    using value_type = T;

    AsignadorJson() = default;
    explicit AsignadorJson(ZonaJson* zona) : zona_(zona) {}
    template <typename U>
    AsignadorJson(const AsignadorJson<U>& otro) : zona_(otro.zona()) {}

    T* allocate(size_t n) {
        if (zona_) {
            if (!zona_->Cerrada()) return static_cast<T*>(zona_->Reservar(n * sizeof(T), alignof(T)));
            zona_->AnotarDelMonton();
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (zona_ && zona_->Suya(p)) return;
        std::allocator<T>().deallocate(p, n);
    }
    // A copy of a container's members may outlive the zone, so it lives on the heap.
    AsignadorJson select_on_container_copy_construction() const { return {}; }

    ZonaJson* zona() const { return zona_; }
    template <typename U>
    bool operator==(const AsignadorJson<U>& otro) const { return zona_ == otro.zona(); }

private:
    ZonaJson* zona_ = nullptr;
};

// The same for a container itself, which keeps its zone alive while it lives.
template <typename T>
class PropietarioJson {
public:
    using value_type = T;

    explicit PropietarioJson(ZonaJson* zona) : dueno_(zona) {}
    template <typename U>
    PropietarioJson(const PropietarioJson<U>& otro) : dueno_(otro.dueno()) {}

    T* allocate(size_t n) { return AsignadorJson<T>(dueno_.get()).allocate(n); }
    void deallocate(T* p, size_t n) { AsignadorJson<T>(dueno_.get()).deallocate(p, n); }

    const DuenoZona& dueno() const { return dueno_; }
    template <typename U>
    bool operator==(const PropietarioJson<U>& otro) const { return dueno_.get() == otro.dueno().get(); }

private:
    DuenoZona dueno_;
};

}  // namespace json
