#include "decoder/text/codepage.h"

#include "decoder/text/cp1250_mapping.h"
#include "decoder/text/utf16.h"
#include "decoder/text/utf8.h"

#include <algorithm>

namespace kestrom {
namespace {

constexpr char question_mark = '?';
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Converts a text in a byte encoding that is ASCII below 0x80: runs of ASCII are copied whole,
// and at each other byte `convert_character(rest, offset, result)` converts what starts there and
// says how many bytes it took.
template <typename ConvertCharacter>
ConvertedText convert_bytes(std::string_view text, ConvertCharacter convert_character) {
    ConvertedText result;
    result.bytes.reserve(text.size());
    std::string_view rest = text;
    for (;;) {
        const std::size_t ascii = ascii_prefix_length(rest);
        result.bytes.append(rest.data(), ascii);
        rest.remove_prefix(ascii);
        if (rest.empty()) {
            return result;
        }
        rest.remove_prefix(convert_character(rest, text.size() - rest.size(), result));
    }
}

// Appends the byte of `character`, or "?" with a note when code page 1250 cannot hold it.
void append_cp1250(ConvertedText& result, char32_t character, std::size_t input_offset) {
    if (const auto byte = cp1250_from_unicode(character)) {
        result.bytes += *byte;
        return;
    }
    result.replacements.push_back(
        {input_offset, result.bytes.size(), ReplacementReason::not_in_code_page});
    result.bytes += question_mark;
}

void append_invalid(ConvertedText& result, std::size_t input_offset, std::string_view replacement) {
    result.replacements.push_back(
        {input_offset, result.bytes.size(), ReplacementReason::invalid_input});
    result.bytes += replacement;
}

// The UTF-16LE unit at byte `offset`: bytes 3D D8 give D83D.
char32_t utf16le_unit(std::string_view text, std::size_t offset) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[offset])) |
           static_cast<char32_t>(static_cast<unsigned char>(text[offset + 1])) << 8;
}

// Length of the UTF-16LE unit or surrogate pair at the start of text, or 0 when malformed.
std::size_t utf16le_sequence_length(std::string_view text) {
    if (text.size() < 2) {
        return 0;
    }
    const char32_t first = utf16le_unit(text, 0);
    if (!is_high_surrogate(first) && !is_low_surrogate(first)) {
        return 2;
    }
    if (is_high_surrogate(first) && text.size() >= 4 && is_low_surrogate(utf16le_unit(text, 2))) {
        return 4;
    }
    return 0;
}

char32_t decode_utf16le(std::string_view text, std::size_t length) {
    if (length == 2) {
        return utf16le_unit(text, 0);
    }
    return character_of_surrogates(utf16le_unit(text, 0), utf16le_unit(text, 2));
}

} // namespace

ConvertedText cp1250_from_utf8(std::string_view text) {
    return convert_bytes(
        text, [](std::string_view rest, std::size_t offset, ConvertedText& result) -> std::size_t {
            const std::size_t length = utf8_sequence_length(rest);
            if (length == 0) {
                append_invalid(result, offset, std::string_view(&question_mark, 1));
                return utf8_malformed_length(rest);
            }
            append_cp1250(result, decode_utf8(rest, length), offset);
            return length;
        });
}

ConvertedText cp1250_from_utf16le(std::string_view text) {
    ConvertedText result;
    result.bytes.reserve(text.size() / 2);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t offset = text.size() - rest.size();
        const std::size_t length = utf16le_sequence_length(rest);
        if (length == 0) {
            append_invalid(result, offset, std::string_view(&question_mark, 1));
            rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
            continue;
        }
        append_cp1250(result, decode_utf16le(rest, length), offset);
        rest.remove_prefix(length);
    }
    return result;
}

ConvertedText utf8_from_cp1250(std::string_view text) {
    return convert_bytes(
        text, [](std::string_view rest, std::size_t offset, ConvertedText& result) -> std::size_t {
            if (const auto character =
                    unicode_from_cp1250(static_cast<unsigned char>(rest.front()))) {
                append_utf8(result.bytes, *character);
            } else {
                append_invalid(result, offset, replacement_character);
            }
            return 1;
        });
}

void append_utf8_from_cp1250(std::string& utf8, std::string_view cp1250) {
    while (!cp1250.empty()) {
        const std::size_t ascii = ascii_prefix_length(cp1250);
        utf8.append(cp1250.data(), ascii);
        cp1250.remove_prefix(ascii);
        if (cp1250.empty()) {
            return;
        }
        if (const auto character =
                unicode_from_cp1250(static_cast<unsigned char>(cp1250.front()))) {
            append_utf8(utf8, *character);
        } else {
            utf8 += replacement_character;
        }
        cp1250.remove_prefix(1);
    }
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        text.remove_prefix(ascii_prefix_length(text));
        if (text.empty()) {
            break;
        }
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

bool has_non_ascii_byte(std::string_view text) {
    return ascii_prefix_length(text) != text.size();
}

} // namespace kestrom
