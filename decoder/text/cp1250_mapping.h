#pragma once

#include <optional>

namespace kestrom {

// Windows code page 1250 as Microsoft publishes it: bytes below 0x80 are ASCII, the 128 above
// stand for the characters of its table, except 0x81, 0x83, 0x88, 0x90 and 0x98, which stand for
// none.

// The character a byte stands for; nothing for the five unassigned bytes.
std::optional<char32_t> unicode_from_cp1250(unsigned char byte);

// The byte that stands for a character; nothing when code page 1250 cannot hold it.
std::optional<char> cp1250_from_unicode(char32_t character);

} // namespace kestrom
