// Searches over UTF-16 text eight code units at a time where the processor allows it.
#pragma once

#include <QtGlobal>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace json {

// The position of the first quote of the given kind or backslash from desde on, or hasta.
inline qsizetype HastaComillaOBarra(const char16_t* s, qsizetype desde, qsizetype hasta, char16_t comilla) {
    qsizetype i = desde;
#if defined(__SSE2__)
    const __m128i comillas = _mm_set1_epi16(short(comilla));
    const __m128i barras = _mm_set1_epi16(short(u'\\'));
    for (; i + 8 <= hasta; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int halladas = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, comillas), _mm_cmpeq_epi16(v, barras)));
        if (halladas != 0) return i + std::countr_zero(unsigned(halladas)) / 2;
    }
#endif
    while (i < hasta && s[i] != comilla && s[i] != u'\\') ++i;
    return i;
}

}  // namespace json
