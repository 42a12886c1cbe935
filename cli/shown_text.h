#pragma once

#include <string>
#include <string_view>

namespace kestrom::cli {

// A text of the table or of a VIN (code page 1250) as the keepers' outputs show it: UTF-8, its
// control characters made visible.
std::string shown_text(std::string_view cp1250);

// A text of the table or of a VIN (code page 1250) as a JSON string.
std::string json_string_of_cp1250(std::string_view cp1250);

} // namespace kestrom::cli
