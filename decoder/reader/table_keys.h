#pragma once

#include "decoder/reader/ini_syntax.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrom {

// Values of the table's [main] above these end the check before it empties its receiver: filling
// up to an absurd dlug_vin, or reading an absurd il_sekcji worth of sections, would otherwise
// exhaust memory or freeze the program.
inline constexpr std::int32_t max_vin_length = 1'000'000;
inline constexpr std::int32_t max_section_count = 100'000;

} // namespace kestrom

namespace kestrom::table_keys {

// The names that a decode table is read by, for the check and the table checker alike.
inline constexpr std::string_view main_section = "main";
inline constexpr std::string_view section_count = "il_sekcji";
inline constexpr std::string_view vin_length = "dlug_vin";
inline constexpr std::string_view section_prefix = "sekcja_";
inline constexpr std::string_view slice_length = "dlugosc";
inline constexpr std::string_view display_name = "nazwa";

// The name of the section with this number: "sekcja_1", "sekcja_2", ...
inline std::string section_name(std::int32_t number) {
    return std::string(section_prefix) + std::to_string(number);
}

// The n of a section named section_prefix and n as section_name writes it (decimal, no sign, no
// leading zero), of at most 10 digits, which hold every 32-bit count and never wrap in 64 bits;
// nothing for any other name. Tables mostly write the prefix as the check does, which a comparison
// of bytes tells at once.
inline std::optional<std::int64_t> section_number(std::string_view name) {
    if (name.size() <= section_prefix.size()) {
        return std::nullopt;
    }
    const std::string_view prefix = name.substr(0, section_prefix.size());
    if (prefix != section_prefix && !names_match(prefix, section_prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(section_prefix.size());
    if (digits.front() == '0' || digits.size() > 10) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace kestrom::table_keys
