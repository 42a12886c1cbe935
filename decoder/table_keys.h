#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

} // namespace kestrom::table_keys
