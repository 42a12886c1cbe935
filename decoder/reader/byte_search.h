#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrom {

// The blanks of the line syntax, which it trims around names and values and skips before a line's
// first byte: space and tab, and no other byte.
constexpr bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The searches that reading a table repeats once per line. Each looks for any of a few bytes in
// one go, where std::string_view::find would need one call per byte and walk the line again.

// Where the first byte at or after `from` equal to one of `Wanted` stands, or text.size().
template <char... Wanted> std::size_t find_any(std::string_view text, std::size_t from) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
#if defined(__SSE2__)
    const auto hits_at = [begin](std::size_t chunk_begin) {
        const __m128i chunk =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + chunk_begin));
        __m128i equal = _mm_setzero_si128();
        ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Wanted)))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(equal));
    };
    if (size >= 16) {
        for (; at + 16 <= size; at += 16) {
            if (const unsigned hits = hits_at(at); hits != 0) {
                return at + static_cast<std::size_t>(__builtin_ctz(hits));
            }
        }
        if (at >= size) {
            return size;
        }
        // The last 16 bytes, less those before `at` that the loop has looked at: short texts and
        // the ends of lines are looked at without a loop over bytes.
        const unsigned hits = hits_at(size - 16) >> (at - (size - 16));
        return hits != 0 ? at + static_cast<std::size_t>(__builtin_ctz(hits)) : size;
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

// Where the line after the one that ends at `line_end` (its break, or the text's end) begins: a CR
// and the LF after it are one break.
inline std::size_t next_line_begin(std::string_view text, std::size_t line_end) {
    if (line_end == text.size()) {
        return line_end;
    }
    const bool crlf =
        text[line_end] == '\r' && line_end + 1 < text.size() && text[line_end + 1] == '\n';
    return line_end + (crlf ? 2 : 1);
}

// Where the first `wanted` in text[from, near) stands, or `near`, for at most 16 bytes.
inline std::size_t find_near(std::string_view text, std::size_t from, std::size_t near,
                             char wanted) {
#if defined(__SSE2__)
    if (near - from == 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted)));
        return hits != 0
                   ? from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)))
                   : near;
    }
#endif
    for (std::size_t at = from; at < near; ++at) {
        if (text[at] == wanted) {
            return at;
        }
    }
    return near;
}

// Where the first `wanted` at or after `from` stands, or text.size(). The byte at `from` and the
// next 16 bytes are looked at in place, the rest by memchr: a byte that stands on every short line
// is found without the cost of a call for each, a rare one as fast as memchr finds it.
inline std::size_t find_byte(std::string_view text, std::size_t from, char wanted) {
    if (from < text.size() && text[from] == wanted) {
        return from;
    }
    const std::size_t near = std::min(from + 16, text.size());
    const std::size_t found = find_near(text, from, near, wanted);
    if (found < near || near == text.size()) {
        return found;
    }
    const void* far = std::memchr(text.data() + near, wanted, text.size() - near);
    return far == nullptr ? text.size()
                          : static_cast<std::size_t>(static_cast<const char*>(far) - text.data());
}

} // namespace kestrom
