#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrom {

// The searches that reading a table repeats once per line. Each looks for any of a few bytes in
// one go, where std::string_view::find would need one call per byte and walk the line again.

// Where the first byte at or after `from` equal to one of `Wanted` stands, or text.size().
template <char... Wanted> std::size_t find_any(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
#if defined(__SSE2__)
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at));
        __m128i equal = _mm_setzero_si128();
        ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Wanted)))), ...);
        const int hits = _mm_movemask_epi8(equal);
        if (hits != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
        }
    }
#endif
    for (; at < size; ++at) {
        if (((begin[at] == Wanted) || ...)) {
            return at;
        }
    }
    return size;
}

// Where the line break (CR or LF) that ends the line around `from` stands, or text.size().
inline std::size_t find_line_break(std::string_view text, std::size_t from) {
    return find_any<'\r', '\n'>(text, from);
}

} // namespace kestrom
