// Memory for the large arrays of a result: pieces of 2 MB or more are whole huge pages, so a
// million rows cost a few dozen page faults instead of tens of thousands.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace ado {

void* ReservarGrande(size_t bytes);
void LiberarGrande(void* p, size_t bytes);
// Makes a piece of `bytes` from ReservarGrande hold `nuevos` without moving, when the pages right
// after it are free among the kept ones; false when it would have to move.
bool AmpliarGrande(void* p, size_t bytes, size_t nuevos);
// Gives back to the system the huge pages kept for the next results (as malloc_trim does for the heap).
void DevolverPaginasGuardadas();

// A growing array of plain values in that memory. It grows in place where the pages after it are
// kept free (an array that grew through a kept piece once does so again), and otherwise moves as
// a vector does.
template <class T>
class ArregloGrande {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ArregloGrande() = default;
    ~ArregloGrande() { liberar(); }
    ArregloGrande(const ArregloGrande&) = delete;
    ArregloGrande& operator=(const ArregloGrande&) = delete;

    T* data() { return datos_; }
    const T* data() const { return datos_; }
    size_t size() const { return tamano_; }
    size_t capacity() const { return capacidad_; }

    void reserve(size_t n) {
        if (n <= capacidad_) return;
        if (datos_ && AmpliarGrande(datos_, capacidad_ * sizeof(T), n * sizeof(T))) {
            capacidad_ = n;
            return;
        }
        T* nuevos = static_cast<T*>(ReservarGrande(n * sizeof(T)));
        if (tamano_) std::memcpy(nuevos, datos_, tamano_ * sizeof(T));
        if (datos_) LiberarGrande(datos_, capacidad_ * sizeof(T));
        datos_ = nuevos;
        capacidad_ = n;
    }
    // New elements are value-initialized; growing past the capacity doubles it.
    void resize(size_t n) {
        if (n > capacidad_) reserve(std::max(n, capacidad_ * 2));
        for (size_t i = tamano_; i < n; ++i) new (datos_ + i) T{};
        tamano_ = n;
    }
    void clear() { tamano_ = 0; }
    void quitar(size_t desde, size_t n) {
        std::memmove(datos_ + desde, datos_ + desde + n, (tamano_ - desde - n) * sizeof(T));
        tamano_ -= n;
    }
    void liberar() {
        if (datos_) LiberarGrande(datos_, capacidad_ * sizeof(T));
        datos_ = nullptr;
        tamano_ = capacidad_ = 0;
    }

private:
    T* datos_ = nullptr;
    size_t tamano_ = 0;
    size_t capacidad_ = 0;
};

}  // namespace ado
