#pragma once

// UTF-16, the form of the window toolkits and the Windows console, beside the core's UTF-8.

#include <string>
#include <string_view>

namespace kestrom {

inline bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character that a high and a low surrogate stand for: D83D DE97 gives U+1F697.
inline char32_t character_of_surrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10 | (low - 0xDC00));
}

// A malformed UTF-8 sequence becomes one U+FFFD per replacement that utf8_malformed_length counts.
std::u16string utf16_from_utf8(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view utf16);

} // namespace kestrom
