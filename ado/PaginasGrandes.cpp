// Huge-page mappings for the large arrays of results, and the pages kept between results.
#include "ado/PaginasGrandes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace ado {

namespace {

constexpr size_t PaginaGrande = 2u << 20;
// What the pages kept for the next results may add up to (the cells and text of some 900,000 rows
// of a number and a 40-character text).
constexpr size_t LimiteGuardado = 64u << 20;

size_t Redondeado(size_t bytes) { return (bytes + PaginaGrande - 1) / PaginaGrande * PaginaGrande; }

// Huge pages of results that went away, kept for the next ones: a program that reads large
// results one after another writes into pages already faulted in, instead of having the kernel
// clear them all again (7% of the time of reading a million rows). They are kept as
// MADV_FREE, so under memory pressure the kernel takes them back first; a page taken back comes
// back as zeros, and every array writes its cells and text before it reads them.
class PaginasGuardadas {
public:
    // The smallest kept piece that holds `tamano` bytes (the rest stays kept); nullptr when none does.
    void* tomar(size_t tamano) {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        auto mejor = piezas_.end();
        for (auto i = piezas_.begin(); i != piezas_.end(); ++i) {
            if (i->tamano >= tamano && (mejor == piezas_.end() || i->tamano < mejor->tamano)) mejor = i;
        }
        if (mejor == piezas_.end()) return nullptr;
        const uintptr_t inicio = mejor->inicio;
        quitarDelFrente(mejor, tamano);
        return reinterpret_cast<void*>(inicio);
    }

    // The first `tamano` bytes of the kept piece that starts at `inicio`, if there is one that long.
    bool tomarEn(uintptr_t inicio, size_t tamano) {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        auto i = std::lower_bound(piezas_.begin(), piezas_.end(), inicio, [](const Pieza& a, uintptr_t b) { return a.inicio < b; });
        if (i == piezas_.end() || i->inicio != inicio || i->tamano < tamano) return false;
        quitarDelFrente(i, tamano);
        return true;
    }

    // False when keeping the piece would pass the limit (the caller unmaps it).
    bool guardar(void* p, size_t tamano) {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        if (total_ + tamano > LimiteGuardado) return false;
        // Marked inside the lock: once kept, another thread may take the piece and write to it.
        madvise(p, tamano, MADV_FREE);
        const Pieza nueva{reinterpret_cast<uintptr_t>(p), tamano};
        auto sigue = std::lower_bound(piezas_.begin(), piezas_.end(), nueva,
                                      [](const Pieza& a, const Pieza& b) { return a.inicio < b.inicio; });
        // Neighbours are merged, so the pieces an array grew through make it whole again.
        const bool conAnterior = sigue != piezas_.begin() && std::prev(sigue)->inicio + std::prev(sigue)->tamano == nueva.inicio;
        const bool conSiguiente = sigue != piezas_.end() && nueva.inicio + tamano == sigue->inicio;
        if (conAnterior && conSiguiente) {
            std::prev(sigue)->tamano += tamano + sigue->tamano;
            piezas_.erase(sigue);
        } else if (conAnterior) {
            std::prev(sigue)->tamano += tamano;
        } else if (conSiguiente) {
            sigue->inicio = nueva.inicio;
            sigue->tamano += tamano;
        } else {
            piezas_.insert(sigue, nueva);
        }
        total_ += tamano;
        return true;
    }

    void devolver() {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        for (const Pieza& p : piezas_) munmap(reinterpret_cast<void*>(p.inicio), p.tamano);
        piezas_.clear();
        total_ = 0;
    }

private:
    struct Pieza {
        uintptr_t inicio;
        size_t tamano;
    };
    // The first `tamano` bytes of a kept piece are taken (the whole piece when that is its size).
    void quitarDelFrente(std::vector<Pieza>::iterator pieza, size_t tamano) {
        total_ -= tamano;
        if (pieza->tamano == tamano) {
            piezas_.erase(pieza);
        } else {
            pieza->inicio += tamano;
            pieza->tamano -= tamano;
        }
    }

    std::mutex mutex_;
    std::vector<Pieza> piezas_;  // by address
    size_t total_ = 0;
};

// Never destroyed: results held by static objects may still give their pages back at exit.
PaginasGuardadas& Guardadas() {
    static PaginasGuardadas* const guardadas = new PaginasGuardadas;
    return *guardadas;
}

}  // namespace

void* ReservarGrande(size_t bytes) {
    if (bytes < PaginaGrande) {
        void* p = std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
        return p;
    }
    const size_t tamano = Redondeado(bytes);
    if (void* p = Guardadas().tomar(tamano)) return p;
    // A mapping of whole huge pages on a huge-page boundary: the extra piece mapped to find the
    // boundary is given back, so nothing beyond the rounded size ever becomes resident.
    void* crudo = mmap(nullptr, tamano + PaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (crudo == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<uintptr_t>(crudo);
    const uintptr_t alineado = (inicio + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
    if (alineado > inicio) munmap(crudo, alineado - inicio);
    const uintptr_t fin = inicio + tamano + PaginaGrande;
    if (fin > alineado + tamano) munmap(reinterpret_cast<void*>(alineado + tamano), fin - alineado - tamano);
    madvise(reinterpret_cast<void*>(alineado), tamano, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(alineado);
}

void LiberarGrande(void* p, size_t bytes) {
    if (bytes < PaginaGrande) {
        std::free(p);
        return;
    }
    if (!p) return;
    const size_t tamano = Redondeado(bytes);
    if (!Guardadas().guardar(p, tamano)) munmap(p, tamano);
}

bool AmpliarGrande(void* p, size_t bytes, size_t nuevos) {
    if (bytes < PaginaGrande) return false;
    const size_t actual = Redondeado(bytes);
    const size_t total = Redondeado(nuevos);
    return total <= actual || Guardadas().tomarEn(reinterpret_cast<uintptr_t>(p) + actual, total - actual);
}

void DevolverPaginasGuardadas() { Guardadas().devolver(); }

}  // namespace ado
