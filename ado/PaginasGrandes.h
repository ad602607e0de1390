// Memory for the large arrays of a result: pieces of 2 MB or more are whole huge pages, so a
// million rows cost a few dozen page faults instead of tens of thousands.
#pragma once

#include <cstddef>

namespace ado {

void* ReservarGrande(size_t bytes);
void LiberarGrande(void* p, size_t bytes);
// Gives back to the system the huge pages kept for the next results (as malloc_trim does for the heap).
void DevolverPaginasGuardadas();

template <class T>
struct AsignadorGrande {
    using value_type = T;
    AsignadorGrande() = default;
    template <class U> AsignadorGrande(const AsignadorGrande<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(ReservarGrande(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { LiberarGrande(p, n * sizeof(T)); }
    template <class U> bool operator==(const AsignadorGrande<U>&) const { return true; }
};

}  // namespace ado
