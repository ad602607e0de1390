// Blocks of a document's zone, growing geometrically up to a few megabytes each.
#include "json/ZonaJson.h"

#include <algorithm>
#include <cstdint>

namespace json {

namespace {
constexpr size_t BloqueMaximo = 4 * 1024 * 1024;
}

void* ZonaJson::Reservar(size_t bytes, size_t alineacion) {
    const size_t relleno = (alineacion - reinterpret_cast<uintptr_t>(libre_) % alineacion) % alineacion;
    if (libre_ == nullptr || relleno + bytes > quedan_) {
        const size_t largo = std::max(siguiente_, bytes + alineacion);
        siguiente_ = std::min(siguiente_ * 2, BloqueMaximo);
        bloques_.push_back({std::make_unique_for_overwrite<std::byte[]>(largo), largo});
        libre_ = bloques_.back().datos.get();
        quedan_ = largo;
        return Reservar(bytes, alineacion);
    }
    std::byte* p = libre_ + relleno;
    libre_ = p + bytes;
    quedan_ -= relleno + bytes;
    return p;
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
