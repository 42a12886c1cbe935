// Differential target: convert_to_int32 against a second statement of the same rules that lets
// std::from_chars judge digits and range, so that no hand-written arithmetic is shared.
#include "decoder/text/integer_conversion.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

bool all_of_class(std::string_view text, bool (*member)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), member);
}

bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_hex_digit(char c) {
    return is_decimal_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <typename Integer> std::optional<Integer> parse_whole(std::string_view text, int base) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The hexadecimal digits behind a marker, or nothing when the text has no marker.
std::optional<std::string_view> hex_digits(std::string_view text) {
    for (const std::string_view marker : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(marker)) {
            return text.substr(marker.size());
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> expected_conversion(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(first);
    if (const auto digits = hex_digits(text)) {
        if (!all_of_class(*digits, is_hex_digit)) {
            return std::nullopt;
        }
        const auto bits = parse_whole<std::uint32_t>(*digits, 16);
        if (!bits) {
            return std::nullopt;
        }
        return std::bit_cast<std::int32_t>(*bits);
    }
    const bool has_sign = text.front() == '+' || text.front() == '-';
    if (!all_of_class(text.substr(has_sign ? 1 : 0), is_decimal_digit)) {
        return std::nullopt;
    }
    // from_chars takes a minus sign but no plus sign.
    return parse_whole<std::int32_t>(text.front() == '+' ? text.substr(1) : text, 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kestrom::fuzz::require(kestrom::convert_to_int32(text) == expected_conversion(text),
                           "convert_to_int32 agrees with the from_chars statement of the rules");
    return 0;
}
