#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrom {

// Pieces of the table checker's Polish messages.

// A text of the table (code page 1250) in UTF-8 quotes, cut where it would swamp the line.
std::string quoted(std::string_view cp1250_text);

// A section name (code page 1250) in square brackets, in UTF-8.
std::string bracketed(std::string_view cp1250_section_name);

// "0x81": a byte as two hexadecimal digits.
std::string hex_byte(char byte);

// A count with its noun in the Polish form that the count takes: "1 znak", "3 znaki",
// "12 znaków", "22 znaki", "25 znaków". Counts of five digits and more are grouped by thousands
// with a space: "16 777 215 znaków".
struct PolishNoun {
    std::string_view one;  // after 1
    std::string_view few;  // after 2-4, 22-24, ..., but not 12-14
    std::string_view many; // after 0, 5-21, 25-31, ...
};
std::string counted(std::uint64_t count, const PolishNoun& noun);

inline constexpr PolishNoun characters_noun{"znak", "znaki", "znaków"};

} // namespace kestrom
