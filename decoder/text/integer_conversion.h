#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrom {

// Converts a value text of the decode table to a 32-bit signed integer, taking the whole text
// or nothing. Accepted: leading spaces (no other blanks), then either a decimal number with an
// optional sign, or a hexadecimal number behind one of the markers "$", "x", "X", "0x", "0X"
// with at most eight significant digits, whose 32 bits are read as a signed number.
std::optional<std::int32_t> convert_to_int32(std::string_view text);

} // namespace kestrom
