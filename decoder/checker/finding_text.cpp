#include "decoder/checker/finding_text.h"

#include "decoder/text/codepage.h"

namespace kestrom {
namespace {

constexpr std::size_t longest_quoted_text = 60;

// Digits in groups of three from the right, split by a space from five digits on.
std::string grouped_by_thousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    if (digits.size() < 5) {
        return digits;
    }
    std::string grouped;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        if (position > 0 && (digits.size() - position) % 3 == 0) {
            grouped += ' ';
        }
        grouped += digits[position];
    }
    return grouped;
}

} // namespace

std::string quoted(std::string_view cp1250_text) {
    const bool cut = cp1250_text.size() > longest_quoted_text;
    return "„" + utf8_from_cp1250(cp1250_text.substr(0, longest_quoted_text)).bytes +
           (cut ? "…" : "") + "”";
}

std::string bracketed(std::string_view cp1250_section_name) {
    std::string text = "[";
    text += utf8_from_cp1250(cp1250_section_name).bytes;
    text += ']';
    return text;
}

std::string hex_byte(char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + digits[value >> 4] + digits[value & 0x0F];
}

std::string counted(std::uint64_t count, const PolishNoun& noun) {
    const std::uint64_t last_digit = count % 10;
    const std::uint64_t last_two = count % 100;
    std::string_view form = noun.many;
    if (count == 1) {
        form = noun.one;
    } else if (last_digit >= 2 && last_digit <= 4 && (last_two < 12 || last_two > 14)) {
        form = noun.few;
    }
    return grouped_by_thousands(count) + " " + std::string(form);
}

} // namespace kestrom
