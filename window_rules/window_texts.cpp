#include "window_rules/window_texts.h"

#include "decoder/text/utf8.h"
#include "window_rules/application.h"

#include <new>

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

std::string_view host_name(std::string_view web_address) {
    const std::size_t scheme_end = web_address.find("://");
    std::string_view rest =
        scheme_end == std::string_view::npos ? web_address : web_address.substr(scheme_end + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t user_end = rest.rfind('@');
    if (user_end != std::string_view::npos) {
        rest.remove_prefix(user_end + 1);
    }
    return rest.substr(0, rest.find(':'));
}

std::string window_caption() {
    return std::string(host_name(maker_web_address)) + " - Sprawdzanie VIN w Daewoo";
}

std::string failure_message(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return "Za mało pamięci.";
    }
    return failure.what();
}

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
            append_utf8(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                  (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            append_utf8(text, is_high_surrogate(unit) || is_low_surrogate(unit)
                                  ? replacement_character
                                  : char32_t(unit));
        }
    }
    return text;
}

} // namespace kestrom
