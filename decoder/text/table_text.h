#pragma once

#include "decoder/text/codepage.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The encoding that table_text_from_file_bytes reads a file in.
TableEncoding table_encoding_of(std::string_view file_bytes);

// The same conversion in the file's own buffer, which it never outgrows, and without noting the
// replacements: a large table costs its size in memory once. Yields how many bytes at the start
// of `file_bytes` now hold the text.
std::size_t convert_table_text_in_place(std::span<char> file_bytes);

// The conversion of a UTF-8 or UTF-16LE file, one piece of about 64 KiB at a time, in pieces that
// part no character: converting the pieces one by one gives what converting the whole would,
// and no piece holds more than its own replacements.
class ConvertedPieces {
public:
    // `file_bytes` must outlive the object; only bytes after the piece handed out last are read
    // later, so the text may be written back over what has been converted.
    ConvertedPieces(std::string_view file_bytes, TableEncoding encoding);

    // The next piece, its replacements' offsets counted from the piece's start; nothing at the
    // end.
    std::optional<ConvertedText> next();
    // Where the next piece begins, counted from the end of the byte-order mark.
    std::size_t position() const { return position_; }

private:
    std::string_view text_; // after the byte-order mark
    bool utf16_;
    std::size_t position_ = 0;
};

} // namespace kestrom
