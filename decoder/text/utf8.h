#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrom {

// The pieces of UTF-8 that the code page layer and the upper-casing share.

// Length of the well-formed UTF-8 sequence at the start of a non-empty text, or 0 when it is
// malformed: overlong forms, surrogates and values above U+10FFFF count as malformed.
std::size_t utf8_sequence_length(std::string_view text);

// How many bytes at the start of a non-empty text one replacement of a malformed sequence stands
// for: as far as the sequence was well-formed, so that a character cut short is one replacement.
std::size_t utf8_malformed_length(std::string_view text);

// The character of the well-formed sequence of `length` bytes at the start of text.
char32_t decode_utf8(std::string_view text, std::size_t length);

void append_utf8(std::string& text, char32_t character);

// How many bytes at the start of text are ASCII (below 0x80): runs of them are copied whole.
std::size_t ascii_prefix_length(std::string_view text);

} // namespace kestrom
