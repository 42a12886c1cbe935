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

// Where the first `wanted` at or after `from` stands, or text.size(). The next 16 bytes are looked
// at in place, the rest by memchr: a byte that stands on every short line is found without the
// cost of a call for each, a rare one as fast as memchr finds it.
inline std::size_t find_byte(std::string_view text, std::size_t from, char wanted) {
    const std::size_t near = std::min(from + 16, text.size());
    for (std::size_t at = from; at < near; ++at) {
        if (text[at] == wanted) {
            return at;
        }
    }
    if (near == text.size()) {
        return near;
    }
    const void* found = std::memchr(text.data() + near, wanted, text.size() - near);
    return found == nullptr
               ? text.size()
               : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// The lines of a text whose first byte, with the bit 0x20 set, is one of four bytes (none of them
// CR or LF): the bytes of an ASCII letter's two cases and a few more, which whoever asks tells
// apart. A line begins at the start of the text and after every CR or LF. Both tests run on 32
// bytes at a time, with one branch for each 32 bytes, so that a search passes over the lines that
// cannot matter at a fraction of a cycle a byte, and short lines cost no call each.
class LineStarts {
public:
    // The lines that begin at or after `from`.
    LineStarts(std::string_view text, std::size_t from, std::array<char, 4> folded_first_bytes)
        : text_(text)
        , first_bytes_(folded_first_bytes)
        , block_end_(from) {}

    // The byte that a byte is compared as.
    static constexpr char folded(char c) { return static_cast<char>(c | 0x20); }

    // Where the next such line begins, or text.size() when there is none.
    std::size_t next() {
        while (hits_ == 0) {
            if (block_end_ >= text_.size()) {
                return text_.size();
            }
            load_block();
        }
        const auto bit = static_cast<std::size_t>(__builtin_ctz(hits_));
        hits_ &= hits_ - 1;
        return block_begin_ + bit;
    }

private:
    static constexpr std::size_t block_size = 32;

    // Marks in hits_ the lines that begin among the next block_size bytes.
    void load_block() {
        block_begin_ = block_end_;
        block_end_ += block_size;
#if defined(__SSE2__)
        if (block_begin_ > 0 && block_end_ <= text_.size()) {
            hits_ = hits_at(block_begin_) | hits_at(block_begin_ + 16) << 16;
            return;
        }
#endif
        const char* const bytes = text_.data();
        hits_ = 0;
        const std::size_t end = std::min(block_end_, text_.size());
        for (std::size_t at = block_begin_; at < end; ++at) {
            const bool line_begins = at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r';
            const char c = folded(bytes[at]);
            if (line_begins && (c == first_bytes_[0] || c == first_bytes_[1] ||
                                c == first_bytes_[2] || c == first_bytes_[3])) {
                hits_ |= 1u << (at - block_begin_);
            }
        }
    }

#if defined(__SSE2__)
    // The 16 bytes from `at`, which is past the text's start: a bit for each that begins a line
    // and is, folded, one of the first bytes.
    std::uint32_t hits_at(std::size_t at) const {
        const char* const bytes = text_.data() + at;
        const __m128i chunk = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                                           _mm_set1_epi8(0x20));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes - 1));
        const __m128i first =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(first_bytes_[0])),
                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(first_bytes_[1]))),
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(first_bytes_[2])),
                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(first_bytes_[3]))));
        const __m128i line_break = _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('\n')),
                                                _mm_cmpeq_epi8(before, _mm_set1_epi8('\r')));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(first, line_break)));
    }
#endif

    std::string_view text_;
    std::array<char, 4> first_bytes_;
    std::size_t block_begin_ = 0; // the block whose line starts hits_ holds
    std::size_t block_end_;       // where the next block begins
    std::uint32_t hits_ = 0;      // one bit per line start not yet handed out, from block_begin_
};

} // namespace kestrom
