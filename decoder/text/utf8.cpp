#include "decoder/text/utf8.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace kestrom {
namespace {

// The bytes a well-formed UTF-8 sequence may hold after its lead byte: how many, and the range
// of the first of them (which rules out overlong forms, surrogates and values above U+10FFFF).
struct Utf8Lead {
    std::size_t continuation_count;
    unsigned second_min;
    unsigned second_max;
};

std::optional<Utf8Lead> utf8_lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return Utf8Lead{1, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return Utf8Lead{2, lead == 0xE0 ? 0xA0u : 0x80u, lead == 0xED ? 0x9Fu : 0xBFu};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return Utf8Lead{3, lead == 0xF0 ? 0x90u : 0x80u, lead == 0xF4 ? 0x8Fu : 0xBFu};
    }
    return std::nullopt;
}

// How many bytes at the start of text begin a UTF-8 sequence that is well-formed so far, and
// whether they complete it.
struct Utf8Prefix {
    std::size_t length;
    bool complete;
};

Utf8Prefix utf8_prefix(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80) {
        return {1, true};
    }
    const auto lead = utf8_lead(byte(0));
    if (!lead) {
        return {1, false};
    }
    std::size_t length = 1;
    while (length <= lead->continuation_count && length < text.size()) {
        const unsigned min = length == 1 ? lead->second_min : 0x80;
        const unsigned max = length == 1 ? lead->second_max : 0xBF;
        if (byte(length) < min || byte(length) > max) {
            break;
        }
        ++length;
    }
    return {length, length == lead->continuation_count + 1};
}

} // namespace

std::size_t utf8_sequence_length(std::string_view text) {
    const Utf8Prefix prefix = utf8_prefix(text);
    return prefix.complete ? prefix.length : 0;
}

std::size_t utf8_malformed_length(std::string_view text) {
    return utf8_prefix(text).length;
}

char32_t decode_utf8(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    }
}

void append_utf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Eight bytes at a time while none of them has its high bit set, then byte by byte.
std::size_t ascii_prefix_length(std::string_view text) {
    constexpr std::uint64_t high_bits = 0x8080808080808080;
    std::size_t length = 0;
    while (text.size() - length >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + length, sizeof word);
        if ((word & high_bits) != 0) {
            break;
        }
        length += sizeof word;
    }
    while (length < text.size() && static_cast<unsigned char>(text[length]) < 0x80) {
        ++length;
    }
    return length;
}

} // namespace kestrom
