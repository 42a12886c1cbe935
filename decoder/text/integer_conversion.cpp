#include "decoder/text/integer_conversion.h"

#include <limits>

namespace kestrom {
namespace {

bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> hex_digit_value(char c) {
    if (is_decimal_digit(c)) {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

std::optional<std::int32_t> convert_hexadecimal(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = hex_digit_value(c);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + *digit;
        // Leading zeros keep the value at 0, so they never count against the eight digits.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> convert_decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude of the smallest value is one more than that of the largest.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!is_decimal_digit(c)) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The digits after a marker "$", "x", "X", "0x" or "0X"; nothing without one. Most values are
// decimal: their first byte tells them apart.
std::optional<std::string_view> strip_hex_marker(std::string_view text) {
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
        return text.substr(1);
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return text.substr(2);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> convert_to_int32(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    if (const auto hex_digits = strip_hex_marker(text)) {
        return convert_hexadecimal(*hex_digits);
    }
    return convert_decimal(text);
}

} // namespace kestrom
