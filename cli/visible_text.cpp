#include "cli/visible_text.h"

#include "decoder/text/codepage.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrom::cli {
namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

void append_escape(std::string& text, std::string_view prefix, unsigned value) {
    text += prefix;
    text += hex_digits[(value >> 4) & 0x0F];
    text += hex_digits[value & 0x0F];
}

// The length that a UTF-8 sequence starting with `lead` claims; 0 for a byte that cannot lead.
std::size_t claimed_sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Where the run of printable ASCII bytes from `from` ends: most of a line, appended in one go.
// Looked at 16 bytes at a time where it can be.
std::size_t printable_ascii_end(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
    // As signed bytes, everything from 0x80 on is negative, so one pair of comparisons tells
    // printable ASCII.
    const __m128i below = _mm_set1_epi8(0x1F);
    const __m128i above = _mm_set1_epi8(0x7F);
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const __m128i printable =
            _mm_and_si128(_mm_cmpgt_epi8(chunk, below), _mm_cmplt_epi8(chunk, above));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(printable));
        if (mask != 0xFFFFu) {
            return from + static_cast<std::size_t>(__builtin_ctz(~mask));
        }
    }
#endif
    while (from < text.size()) {
        const auto byte = static_cast<unsigned char>(text[from]);
        if (byte < 0x20 || byte >= 0x7F) {
            break;
        }
        ++from;
    }
    return from;
}

} // namespace

bool is_printable_ascii(std::string_view text) {
    return printable_ascii_end(text, 0) == text.size();
}

std::string visible_text(std::string_view utf8) {
    std::string visible;
    append_visible_text(visible, utf8);
    return visible;
}

void append_visible_text(std::string& visible, std::string_view utf8) {
    visible.reserve(visible.size() + utf8.size());
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::size_t printable_end = printable_ascii_end(utf8, position);
        if (printable_end > position) {
            visible.append(utf8.substr(position, printable_end - position));
            position = printable_end;
            continue;
        }
        const auto byte = static_cast<unsigned char>(utf8[position]);
        if (byte < 0x80) { // a control character or DEL
            append_escape(visible, "\\x", byte);
            ++position;
            continue;
        }
        const std::size_t length = claimed_sequence_length(byte);
        const std::string_view sequence = utf8.substr(position, length);
        if (length == 0 || !is_valid_utf8(sequence)) {
            append_escape(visible, "\\x", byte);
            ++position;
            continue;
        }
        const auto second = static_cast<unsigned char>(sequence[1]);
        if (byte == 0xC2 && second < 0xA0) {
            append_escape(visible, "\\u00", second); // U+0080..U+009F
        } else {
            visible += sequence;
        }
        position += length;
    }
}

} // namespace kestrom::cli
