#pragma once

// The texts that both windows show and that the build or the core decide: the main window's
// caption, the text of a failure, and the Unicode forms that the toolkits speak.

#include <exception>
#include <string>
#include <string_view>

namespace kestrom {

// The maker's web address in host-name form followed by " - Sprawdzanie VIN w Daewoo" (UTF-8).
std::string window_caption();

// The host name of an absolute web address: "http://www.zuntar.pl/" gives "www.zuntar.pl".
std::string_view host_name(std::string_view web_address);

// The message for the user (UTF-8): the failure's own text, or a Polish one where the failure
// comes from the C++ library (exhausted memory).
std::string failure_message(const std::exception& failure);

// UTF-8 and UTF-16, the forms of the core and of the toolkits. A malformed sequence becomes
// U+FFFD; a lone surrogate does too.
std::u16string utf16_from_utf8(std::string_view utf8);
std::string utf8_from_utf16(std::u16string_view utf16);

inline bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace kestrom
