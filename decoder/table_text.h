#pragma once

#include "decoder/codepage.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kestrom {

enum class TableEncoding { cp1250, utf8, utf8_with_bom, utf16le_with_bom };

// The decode table's text as the core reads it: code page 1250 bytes with the file's line
// breaks kept, so that line numbers stay those of the file.
struct TableText {
    std::string bytes;
    TableEncoding encoding = TableEncoding::cp1250;
    // Where the conversion from UTF-8 or UTF-16 replaced something (empty for code page 1250).
    std::vector<Replacement> replacements;
};

// Tables written on Linux are mostly UTF-8, those written on Windows code page 1250. A file with
// a UTF-8 or UTF-16LE byte-order mark, or one that is valid UTF-8 with at least one multi-byte
// sequence, is converted; any other file is taken byte for byte.
TableText table_text_from_file_bytes(std::string file_bytes);

// The same conversion in the file's own buffer, which it never outgrows, and without noting the
// replacements: a large table costs its size in memory once. Yields how many bytes at the start
// of `file_bytes` now hold the text.
std::size_t convert_table_text_in_place(std::span<char> file_bytes);

} // namespace kestrom
