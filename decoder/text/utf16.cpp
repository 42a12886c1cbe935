#include "decoder/text/utf16.h"

#include "decoder/text/utf8.h"

namespace kestrom {

namespace {

constexpr char32_t replacement_character = U'\uFFFD';

void append_utf16(std::u16string& text, char32_t character) {
    if (character < 0x10000) {
        text += static_cast<char16_t>(character);
        return;
    }
    const char32_t offset = character - 0x10000;
    text += static_cast<char16_t>(0xD800 + (offset >> 10));
    text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

} // namespace

std::u16string utf16_from_utf8(std::string_view utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = utf8_sequence_length(utf8);
        if (length == 0) {
            text += static_cast<char16_t>(replacement_character);
            utf8.remove_prefix(utf8_malformed_length(utf8));
            continue;
        }
        append_utf16(text, decode_utf8(utf8, length));
        utf8.remove_prefix(length);
    }
    return text;
}

std::string utf8_from_utf16(std::u16string_view utf16) {
    std::string text;
    text.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (is_high_surrogate(unit) && i + 1 < utf16.size() && is_low_surrogate(utf16[i + 1])) {
            append_utf8(text, character_of_surrogates(unit, utf16[i + 1]));
            ++i;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            append_utf8(text, replacement_character);
        } else {
            append_utf8(text, unit);
        }
    }
    return text;
}

} // namespace kestrom
