#pragma once

#include <string>
#include <string_view>

namespace kestrom::cli {

// `utf8` as a JSON string (RFC 8259), its quotes included: `"` and `\` escaped, and every
// control character (C0, DEL and C1) written as \u00XX, so that the JSON can also be shown on
// a terminal as it is. Every other character stays as it is. `utf8` must be valid UTF-8, as
// every text converted from code page 1250 is.
std::string json_string(std::string_view utf8);

} // namespace kestrom::cli
