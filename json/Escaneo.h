// Searches over text sixteen bytes at a time where the processor allows it.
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

// The same over single-byte text.
inline qsizetype HastaComillaOBarra(const char* s, qsizetype desde, qsizetype hasta, char16_t comilla) {
    qsizetype i = desde;
#if defined(__SSE2__)
    const __m128i comillas = _mm_set1_epi8(char(comilla));
    const __m128i barras = _mm_set1_epi8('\\');
    for (; i + 16 <= hasta; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int halladas = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, comillas), _mm_cmpeq_epi8(v, barras)));
        if (halladas != 0) return i + std::countr_zero(unsigned(halladas));
    }
#endif
    while (i < hasta && s[i] != char(comilla) && s[i] != '\\') ++i;
    return i;
}

// Whether every byte is below 128.
inline bool EsAscii(const char* s, qsizetype largo) {
    qsizetype i = 0;
#if defined(__SSE2__)
    __m128i altos = _mm_setzero_si128();
    for (; i + 16 <= largo; i += 16) altos = _mm_or_si128(altos, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if (_mm_movemask_epi8(altos) != 0) return false;
#endif
    for (; i < largo; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

}  // namespace json
