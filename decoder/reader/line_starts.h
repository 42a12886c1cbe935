#pragma once

#include "decoder/reader/byte_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrom {

// The rules on the masks of a block of 64 bytes, one bit for each byte from the block's first.
namespace line_bits {

// The line starts of a block with line breaks at `breaks`: the byte after each break, and the
// block's first byte when `carried` (1) says a line goes on there; a break is never a line's first
// byte, so the LF of a CRLF begins no line. "a\r\nb": breaks 0b0110, carried 1 -> 0b1001.
constexpr std::uint64_t line_starts(std::uint64_t breaks, std::uint64_t carried) {
    return (breaks << 1 | carried) & ~breaks;
}

// Where the lines that begin at `starts` have their first byte after the blanks at `blanks`, and
// whether a run of blanks at a line start goes on past the block's last byte (its line's first
// byte is in a later block): adding the first bit of a run to the run carries it to the byte after
// it, or out of the 64 bits. "  ab": starts 0b0001, blanks 0b0011 -> firsts 0b0100.
struct AfterBlanks {
    std::uint64_t firsts;
    bool carried_out;
};
constexpr AfterBlanks after_blanks(std::uint64_t starts, std::uint64_t blanks) {
    const std::uint64_t sum = (starts & blanks) + blanks;
    return {(sum & ~blanks) | (starts & ~blanks), sum < blanks};
}

// Whether the next block's first byte is where a line goes on: after a line break at the block's
// last byte, or after a run of blanks at a line start that reaches it (after_blanks' carried_out).
// "ab\n" at a block's end -> 1.
constexpr std::uint64_t carried_start(std::uint64_t breaks, bool blanks_carried_out) {
    return breaks >> 63 | std::uint64_t{blanks_carried_out};
}

// The number of bits set, without the POPCNT instruction, which the base x86-64 lacks.
constexpr int count_bits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// The bits of `bits` for a block's first `count` bytes, `count` below 64: the bytes of a block that
// stand before the end of the text searched. first_bits(0b1101, 2) -> 0b0001.
constexpr std::uint64_t first_bits(std::uint64_t bits, std::size_t count) {
    return bits & ((std::uint64_t{1} << count) - 1);
}

static_assert(line_starts(0b0110, 1) == 0b1001);
static_assert(after_blanks(0b0001, 0b0011).firsts == 0b0100);
static_assert(after_blanks(0b1001, 0b0110).firsts == 0b1001);
static_assert(after_blanks(std::uint64_t{1} << 62, std::uint64_t{3} << 62).carried_out);
static_assert(!after_blanks(std::uint64_t{1} << 63, std::uint64_t{1} << 62).carried_out);
static_assert(carried_start(std::uint64_t{1} << 63, false) == 1);
static_assert(carried_start(std::uint64_t{1} << 62, true) == 1);
static_assert(carried_start(std::uint64_t{1} << 62, false) == 0);
static_assert(count_bits(0b1011) == 3);
static_assert(first_bits(0b1101, 2) == 0b0001);

} // namespace line_bits

// The byte that a line's first byte is compared as: with the bit 0x20 set, which makes an ASCII
// capital its small letter, and a few other bytes alike, which whoever asks tells apart.
// with_case_bit('K') -> 'k'.
constexpr char with_case_bit(char c) {
    return static_cast<char>(c | 0x20);
}

// A NUL as a line's first byte is sought: the bit 0x20 makes it a blank, the only byte besides
// the space that it makes one, and a line's first byte after its blanks is never a blank; so a
// blank sought finds exactly the lines whose first byte after their blanks is a NUL.
// with_case_bit('\0') -> ' '.
constexpr char nul_as_sought() {
    return with_case_bit('\0');
}

static_assert(with_case_bit('K') == 'k' && with_case_bit('k') == 'k');
static_assert(nul_as_sought() == ' ' && with_case_bit('\t') != ' ');

// The two bytes, with the bit 0x20 set, that a search for lines takes as their first byte after
// their blanks: those of the lines that may hold one key, either of two keys, or the empty key.
class SoughtFirstBytes {
public:
    // The lines that may hold `key` (not empty): its first byte in either case. "KL" -> 'k', 'k'.
    static constexpr SoughtFirstBytes of_key(std::string_view key) {
        return {with_case_bit(key.front()), with_case_bit(key.front())};
    }
    // The lines that may hold either key (neither empty). "dlugosc", "nazwa" -> 'd', 'n'.
    static constexpr SoughtFirstBytes of_keys(std::string_view key, std::string_view other_key) {
        return {with_case_bit(key.front()), with_case_bit(other_key.front())};
    }
    // The lines that may hold the empty key: "=" first after their blanks, or a NUL there, which
    // ends the key part. -> '=', ' '.
    static constexpr SoughtFirstBytes of_empty_key() { return {'=', nul_as_sought()}; }

    // Whether a line whose first byte after its blanks is `c` is one sought.
    constexpr bool holds(char c) const {
        return c != '\n' && c != '\r' &&
               (with_case_bit(c) == bytes_[0] || with_case_bit(c) == bytes_[1]);
    }
    // The two bytes, each as with_case_bit gives it.
    constexpr char first() const { return bytes_[0]; }
    constexpr char second() const { return bytes_[1]; }

private:
    constexpr SoughtFirstBytes(char first, char second)
        : bytes_{first, second} {}

    std::array<char, 2> bytes_;
};

static_assert(SoughtFirstBytes::of_key("KL").holds('k') &&
              !SoughtFirstBytes::of_key("KL").holds('l'));
static_assert(SoughtFirstBytes::of_empty_key().holds('\0') &&
              SoughtFirstBytes::of_empty_key().holds('='));

// The lines of a text whose first byte after any blanks (spaces and tabs) is sought, as
// SoughtFirstBytes tells: the two cases of an ASCII letter, and a few more bytes that whoever asks
// tells apart; a NUL as nul_as_sought says. A line begins at the
// start of the text and after every CR or LF. The text is looked at 64 bytes at a time, so that a
// search passes over the lines that cannot matter without a call or a search for each: in a block
// of a few lines only their first bytes are looked at, after the line breaks are found; in a block
// of many short lines, blanks and the bytes sought are found as well and put together with the line
// breaks by a few operations on 64-bit masks, however many blanks the lines begin with.
class LineStarts {
public:
    // The lines that begin from `from` on, which is where a line begins, and have their first byte
    // before `end`. The bytes from `end` to the end of the text are looked at but not handed out:
    // a part of a text is searched 64 bytes at a time up to its end.
    LineStarts(std::string_view text, std::size_t from, std::size_t end, SoughtFirstBytes sought)
        : text_(text)
        , end_(end)
        , sought_(sought)
        , block_end_(from) {}

    // Where the first byte after the blanks of the next such line stands, or `end` when there is
    // none.
    std::size_t next() {
        for (;;) {
            while (candidates_ == 0) {
                if (block_end_ >= end_) {
                    return end_;
                }
                load_block();
            }
            ++looked_at_;
            // Blanks hold no line break, so no line begins among those passed over here, even
            // where they go on into the blocks after this one.
            std::size_t first = block_begin_ + take_lowest(candidates_);
            while (first < end_ && is_blank(text_[first])) {
                ++first;
            }
            if (first == end_) {
                candidates_ = 0;
                block_end_ = end_;
                return end_;
            }
            if (sought_.holds(text_[first])) {
                return first;
            }
        }
    }

private:
    static constexpr std::size_t block_size = 64;
    // Beyond this many line starts in a block, looking at the first byte of each costs more than
    // putting the block together by masks.
    static constexpr int few_lines = 8;

    // One bit for each byte of a block, from its first byte; none past the end of the text.
    // `wanted` may hold line breaks too, whose bytes the bit 0x20 makes "*" and "-".
    struct Masks {
        std::uint64_t blanks = 0;
        std::uint64_t wanted = 0;
    };

    // The candidates of a block (see candidates_), and whether the block's last byte carries a
    // line start into the next block.
    struct Block {
        std::uint64_t candidates;
        std::uint64_t carried_start;
    };

    // The offset of the lowest bit of `bits` (not 0), which it clears. 0b0110 -> 1, bits 0b0100.
    static std::size_t take_lowest(std::uint64_t& bits) {
        const auto at = static_cast<std::size_t>(__builtin_ctzll(bits));
        bits &= bits - 1;
        return at;
    }

    // Out of line: next() is called for each line handed out, and stays small without it.
    [[gnu::noinline]] void load_block() {
        block_begin_ = block_end_;
        block_end_ += block_size;
        const std::uint64_t breaks = breaks_of_block();
        // A line that begins with its break is empty: the LF of a CRLF among them.
        const std::uint64_t starts = line_bits::line_starts(breaks, carried_start_);
        // Blocks are put together by masks from a block of many lines on, until a block of few:
        // counting the line starts of each block would cost a block of few lines more than it
        // spares.
        dense_ = dense_ ? line_bits::count_bits(starts) > few_lines : looked_at_ > few_lines;
        looked_at_ = 0;
        if (dense_) {
            take_lines_sought(breaks, starts);
            return;
        }
        // Every line start is a candidate.
        take(Block{starts, line_bits::carried_start(breaks, false)});
    }

    // The one place where a loaded block is kept: its candidates before end_.
    void take(Block block) {
        candidates_ = before_end(block.candidates);
        carried_start_ = block.carried_start;
    }

    // Out of line, and called last: load_block() then saves no registers for a block of few lines,
    // the block of most tables.
    [[gnu::noinline]] void take_lines_sought(std::uint64_t breaks, std::uint64_t starts) {
        take(lines_sought(breaks, starts));
    }

    // The bits of `bits` for the bytes of this block before end_.
    std::uint64_t before_end(std::uint64_t bits) const {
        return block_end_ > end_ ? line_bits::first_bits(bits, end_ - block_begin_) : bits;
    }

    // The candidates of a block put together by masks: only the lines sought, at their first byte
    // after the blanks, among those that begin at `starts` in this block, or that go on from the
    // block before with blanks; a run of blanks that goes on into the next block carries a line
    // start there.
    Block lines_sought(std::uint64_t breaks, std::uint64_t starts) const {
        const Masks masks = masks_of_block();
        const line_bits::AfterBlanks after = line_bits::after_blanks(starts, masks.blanks);
        return {after.firsts & masks.wanted & ~breaks,
                line_bits::carried_start(breaks, after.carried_out)};
    }

    // The line breaks of the block.
    std::uint64_t breaks_of_block() const {
        const char* const bytes = text_.data() + block_begin_;
#if defined(__SSE2__)
        if (block_end_ <= text_.size()) {
            return chunk_breaks(bytes) | chunk_breaks(bytes + 16) << 16 |
                   chunk_breaks(bytes + 32) << 32 | chunk_breaks(bytes + 48) << 48;
        }
#endif
        std::uint64_t breaks = 0;
        const std::size_t count = std::min(block_end_, text_.size()) - block_begin_;
        for (std::size_t at = 0; at < count; ++at) {
            if (bytes[at] == '\n' || bytes[at] == '\r') {
                breaks |= std::uint64_t{1} << at;
            }
        }
        return breaks;
    }

    Masks masks_of_block() const {
        const char* const bytes = text_.data() + block_begin_;
#if defined(__SSE2__)
        if (block_end_ <= text_.size()) {
            const Masks m[4] = {chunk_masks(bytes), chunk_masks(bytes + 16),
                                chunk_masks(bytes + 32), chunk_masks(bytes + 48)};
            const auto joined = [&m](std::uint64_t Masks::*part) {
                return m[0].*part | m[1].*part << 16 | m[2].*part << 32 | m[3].*part << 48;
            };
            return {joined(&Masks::blanks), joined(&Masks::wanted)};
        }
#endif
        Masks masks;
        const std::size_t count = std::min(block_end_, text_.size()) - block_begin_;
        for (std::size_t at = 0; at < count; ++at) {
            const char c = bytes[at];
            const std::uint64_t bit = std::uint64_t{1} << at;
            if (is_blank(c)) {
                masks.blanks |= bit;
            } else if (sought_.holds(c)) {
                masks.wanted |= bit;
            }
        }
        return masks;
    }

#if defined(__SSE2__)
    static std::uint64_t bits_of(__m128i a, __m128i b) {
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(a, b))));
    }

    // The line breaks of the 16 bytes at `bytes`, in the low 16 bits.
    static std::uint64_t chunk_breaks(const char* bytes) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return bits_of(_mm_cmpeq_epi8(raw, _mm_set1_epi8('\n')),
                       _mm_cmpeq_epi8(raw, _mm_set1_epi8('\r')));
    }

    // The masks of the 16 bytes at `bytes`, in their low 16 bits.
    Masks chunk_masks(const char* bytes) const {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i low = _mm_or_si128(raw, _mm_set1_epi8(0x20));
        return {bits_of(_mm_cmpeq_epi8(raw, _mm_set1_epi8(' ')),
                        _mm_cmpeq_epi8(raw, _mm_set1_epi8('\t'))),
                bits_of(_mm_cmpeq_epi8(low, _mm_set1_epi8(sought_.first())),
                        _mm_cmpeq_epi8(low, _mm_set1_epi8(sought_.second())))};
    }
#endif

    std::string_view text_;
    std::size_t end_;
    SoughtFirstBytes sought_;
    std::size_t block_begin_ = 0;     // the block whose candidates next() looks at
    std::size_t block_end_;           // where the next block begins
    std::uint64_t carried_start_ = 1; // the next block's first byte is where a line goes on
    // The candidates of this block that next() has still to look at: one bit for each place where
    // a line may begin that is sought, or the part of it after blanks that the block before
    // carried. next() passes the blanks there and compares the first byte after them. A block of
    // few lines takes every line start as a candidate; one put together by masks only the first
    // bytes of the lines sought, where next() finds no blank to pass and the byte sought.
    std::uint64_t candidates_ = 0;
    bool dense_ = false; // the block was put together by masks
    int looked_at_ = 0;  // candidates of this block that next() looked at
};

} // namespace kestrom
