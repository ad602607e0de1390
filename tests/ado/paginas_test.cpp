// The huge pages kept between results: pieces handed out of a kept one, merged again when they
// come back, and nothing kept past the limit.
#include "ado/PaginasGrandes.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <vector>

using ado::LiberarGrande;
using ado::ReservarGrande;

namespace {

constexpr size_t MB = 1u << 20;

char* Reservar(size_t bytes) {
    char* p = static_cast<char*>(ReservarGrande(bytes));
    std::memset(p, 0x5A, bytes);  // every page of it is writable
    return p;
}

bool Mapeado(const void* p, size_t bytes) {
    std::vector<unsigned char> residentes(bytes / 4096);
    return mincore(const_cast<void*>(p), bytes, residentes.data()) == 0 || errno != ENOMEM;
}

}  // namespace

TEST(PaginasGrandes, PiezasTomadasYDevueltas) {
    ado::DevolverPaginasGuardadas();
    char* grande = Reservar(8 * MB);
    LiberarGrande(grande, 8 * MB);
    // The kept piece is cut from its start; a piece that no kept one holds is mapped anew.
    char* dos = Reservar(2 * MB);
    char* cuatro = Reservar(3 * MB + 1);  // rounded up to whole huge pages
    EXPECT_EQ(dos, grande);
    EXPECT_EQ(cuatro, grande + 2 * MB);
    char* otra = Reservar(4 * MB);
    EXPECT_TRUE(otra < grande || otra >= grande + 8 * MB);
    LiberarGrande(otra, 4 * MB);
    // The middle piece comes back last and joins both neighbours.
    LiberarGrande(dos, 2 * MB);
    LiberarGrande(cuatro, 3 * MB + 1);
    EXPECT_EQ(Reservar(8 * MB), grande);
    LiberarGrande(grande, 8 * MB);
    ado::DevolverPaginasGuardadas();
    EXPECT_FALSE(Mapeado(grande, 8 * MB));
}

TEST(PaginasGrandes, NadaGuardadoPasadoElLimite) {
    ado::DevolverPaginasGuardadas();
    char* a = Reservar(40 * MB);
    char* b = Reservar(40 * MB);
    LiberarGrande(a, 40 * MB);
    LiberarGrande(b, 40 * MB);  // two would pass the limit: this one goes back to the system
    EXPECT_TRUE(Mapeado(a, 40 * MB));
    EXPECT_FALSE(Mapeado(b, 40 * MB));
    ado::DevolverPaginasGuardadas();
    EXPECT_FALSE(Mapeado(a, 40 * MB));
}

TEST(PaginasGrandes, ArregloQueCreceSobrePaginasGuardadas) {
    ado::DevolverPaginasGuardadas();
    char* pieza = Reservar(16 * MB);
    LiberarGrande(pieza, 16 * MB);
    ado::ArregloGrande<int64_t> arreglo;
    const auto llenar = [&](size_t n) {
        const size_t antes = arreglo.size();
        arreglo.resize(n);
        for (size_t i = antes; i < n; ++i) {
            ASSERT_EQ(arreglo.data()[i], 0);
            arreglo.data()[i] = static_cast<int64_t>(i);
        }
    };
    llenar(2 * MB / 8);
    EXPECT_EQ(reinterpret_cast<char*>(arreglo.data()), pieza);
    // Doubling stays on the kept piece; past its end the array moves.
    llenar(2 * MB / 8 + 1);
    EXPECT_EQ(reinterpret_cast<char*>(arreglo.data()), pieza);
    EXPECT_EQ(arreglo.capacity(), 4 * MB / 8);
    llenar(16 * MB / 8);
    EXPECT_EQ(reinterpret_cast<char*>(arreglo.data()), pieza);
    llenar(16 * MB / 8 + 1);
    EXPECT_NE(reinterpret_cast<char*>(arreglo.data()), pieza);
    for (size_t i = 0; i < arreglo.size(); ++i) ASSERT_EQ(arreglo.data()[i], static_cast<int64_t>(i)) << i;
    arreglo.liberar();
    ado::DevolverPaginasGuardadas();
}
