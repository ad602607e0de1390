// Blocks of a document's zone, growing geometrically up to a few megabytes each. The blocks of a
// freed document wait in a bounded reserve for the next one: handed back to the system and taken
// again, every page of every document was faulted in anew, which cost more than reading it.
#include "json/ZonaJson.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace json {

namespace {

constexpr size_t BloqueMaximo = 4 * 1024 * 1024;
// Enough for the blocks of a document of a few tens of megabytes; beyond it blocks go back to the system.
constexpr size_t ReservaMaxima = 64 * 1024 * 1024;

class Reserva {
public:
    // A waiting block of at least the given size (the largest there is), or none.
    bool Tomar(size_t minimo, DatosBloque& datos, size_t& largo) {
        std::lock_guard cerrojo(m_);
        auto mayor = std::max_element(libres_.begin(), libres_.end(), [](const auto& a, const auto& b) { return a.largo < b.largo; });
        if (mayor == libres_.end() || mayor->largo < minimo) return false;
        datos = std::move(mayor->datos);
        largo = mayor->largo;
        bytes_ -= largo;
        libres_.erase(mayor);
        return true;
    }
    // Keeps a block while the reserve has room; otherwise it is freed when the caller's pointer dies.
    void Devolver(DatosBloque& datos, size_t largo) {
        if (largo > BloqueMaximo) return;
        std::lock_guard cerrojo(m_);
        if (bytes_ + largo > ReservaMaxima) return;
        libres_.push_back({std::move(datos), largo});
        bytes_ += largo;
    }

private:
    struct Libre {
        DatosBloque datos;
        size_t largo;
    };
    std::mutex m_;
    std::vector<Libre> libres_;
    size_t bytes_ = 0;
};

// Blocks of whole huge pages are asked for as such: a tree walked from end to end misses the
// address cache far less, and a fresh block takes two faults instead of a thousand.
DatosBloque NuevoBloque(size_t largo) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t PaginaGrande = 2 * 1024 * 1024;
    if (largo % PaginaGrande == 0) {
        void* datos = std::aligned_alloc(PaginaGrande, largo);
        if (datos == nullptr) throw std::bad_alloc();
        madvise(datos, largo, MADV_HUGEPAGE);  // only advice: without it the block is as good, and slower
        return DatosBloque(static_cast<std::byte*>(datos));
    }
#endif
    void* datos = std::malloc(largo);
    if (datos == nullptr) throw std::bad_alloc();
    return DatosBloque(static_cast<std::byte*>(datos));
}

// Never destroyed: a tree kept in a static may die after any other static would.
Reserva& LaReserva() {
    static Reserva* const reserva = new Reserva;
    return *reserva;
}

}  // namespace

void LiberarBloque::operator()(std::byte* datos) const { std::free(datos); }

ZonaJson::~ZonaJson() {
    for (Bloque& b : bloques_) LaReserva().Devolver(b.datos, b.largo);
}

void* ZonaJson::ReservarEnBloqueNuevo(size_t bytes, size_t alineacion) {
    const size_t minimo = bytes + alineacion;
    Bloque b;
    if (!LaReserva().Tomar(minimo, b.datos, b.largo)) {
        b.largo = std::max(siguiente_, minimo);
        b.datos = NuevoBloque(b.largo);
    }
    siguiente_ = std::min(std::max(siguiente_, b.largo) * 2, BloqueMaximo);
    bloques_.push_back(std::move(b));
    libre_ = bloques_.back().datos.get();
    quedan_ = bloques_.back().largo;
    return Reservar(bytes, alineacion);
}

bool ZonaJson::Contiene(const void* p) const {
    const auto direccion = reinterpret_cast<uintptr_t>(p);
    // The newest blocks are the largest and hold most of the tree.
    for (auto it = bloques_.rbegin(); it != bloques_.rend(); ++it) {
        const auto inicio = reinterpret_cast<uintptr_t>(it->datos.get());
        if (direccion >= inicio && direccion < inicio + it->largo) return true;
    }
    return false;
}

}  // namespace json
