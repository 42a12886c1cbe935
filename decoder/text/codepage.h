#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom {

// Conversions between the core's code page 1250 bytes and the Unicode forms that Linux tools and
// Qt speak. Nothing here fails: input that cannot be converted is replaced and reported.

enum class ReplacementReason {
    invalid_input,    // bytes that are not valid in the source encoding
    not_in_code_page, // a valid character that the target cannot hold
};

struct Replacement {
    std::size_t input_offset;  // where the replaced input starts
    std::size_t output_offset; // where its replacement starts in the converted bytes
    ReplacementReason reason;
};

struct ConvertedText {
    std::string bytes;
    std::vector<Replacement> replacements;
};

// A character that code page 1250 cannot hold, and an invalid sequence, become "?".
ConvertedText cp1250_from_utf8(std::string_view utf8);
ConvertedText cp1250_from_utf16le(std::string_view utf16le);

// The five bytes that code page 1250 leaves unassigned become U+FFFD.
ConvertedText utf8_from_cp1250(std::string_view cp1250);
// The same conversion appended to `utf8`, without the notes of what was replaced: for output that
// goes through one buffer.
void append_utf8_from_cp1250(std::string& utf8, std::string_view cp1250);

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

bool has_non_ascii_byte(std::string_view text);

} // namespace kestrom
