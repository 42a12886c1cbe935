#include "decoder/codepage.h"

#include "decoder/codepage_platform.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>

namespace kestrom {
namespace {

constexpr std::string_view question_mark = "?";
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// The bytes a well-formed UTF-8 sequence may hold after its lead byte: how many, and the range
// of the first of them (which rules out overlong forms, surrogates and values above U+10FFFF).
struct Utf8Lead {
    std::size_t continuation_count;
    unsigned second_min;
    unsigned second_max;
};

std::optional<Utf8Lead> utf8_lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return Utf8Lead{1, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return Utf8Lead{2, lead == 0xE0 ? 0xA0u : 0x80u, lead == 0xED ? 0x9Fu : 0xBFu};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return Utf8Lead{3, lead == 0xF0 ? 0x90u : 0x80u, lead == 0xF4 ? 0x8Fu : 0xBFu};
    }
    return std::nullopt;
}

// How many bytes at the start of text begin a UTF-8 sequence that is well-formed so far, and
// whether they complete it.
struct Utf8Prefix {
    std::size_t length;
    bool complete;
};

Utf8Prefix utf8_prefix(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80) {
        return {1, true};
    }
    const auto lead = utf8_lead(byte(0));
    if (!lead) {
        return {1, false};
    }
    std::size_t length = 1;
    while (length <= lead->continuation_count && length < text.size()) {
        const unsigned min = length == 1 ? lead->second_min : 0x80;
        const unsigned max = length == 1 ? lead->second_max : 0xBF;
        if (byte(length) < min || byte(length) > max) {
            break;
        }
        ++length;
    }
    return {length, length == lead->continuation_count + 1};
}

std::size_t utf8_sequence_length(std::string_view text) {
    const Utf8Prefix prefix = utf8_prefix(text);
    return prefix.complete ? prefix.length : 0;
}

// A malformed sequence is replaced as one piece as far as it was well-formed, so that a
// character cut short becomes one replacement.
std::size_t utf8_malformed_length(std::string_view text) {
    return utf8_prefix(text).length;
}

// Length of the UTF-16LE unit or surrogate pair at the start of text, or 0 when malformed.
std::size_t utf16le_sequence_length(std::string_view text) {
    if (text.size() < 2) {
        return 0;
    }
    const auto unit = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[i])) |
               static_cast<unsigned>(static_cast<unsigned char>(text[i + 1])) << 8;
    };
    const unsigned first = unit(0);
    if (first < 0xD800 || first > 0xDFFF) {
        return 2;
    }
    if (first <= 0xDBFF && text.size() >= 4 && unit(2) >= 0xDC00 && unit(2) <= 0xDFFF) {
        return 4;
    }
    return 0;
}

std::size_t utf16le_malformed_length(std::string_view text) {
    return std::min<std::size_t>(2, text.size());
}

// Every character of code page 1250 exists in Unicode, so a byte that fails has none.
std::size_t cp1250_sequence_length(std::string_view) {
    return 0;
}

std::size_t single_byte(std::string_view) {
    return 1;
}

using platform::EncodingConverter;
using platform::TextEncoding;

struct Encoding {
    TextEncoding encoding;
    // How many bytes the character at the start of a text takes; 0 when they are malformed.
    std::size_t (*sequence_length)(std::string_view);
    // How many bytes of malformed input one replacement stands for.
    std::size_t (*malformed_length)(std::string_view);
};

const Encoding utf8{TextEncoding::utf8, utf8_sequence_length, utf8_malformed_length};
const Encoding utf16le{TextEncoding::utf16le, utf16le_sequence_length, utf16le_malformed_length};
const Encoding cp1250{TextEncoding::cp1250, cp1250_sequence_length, single_byte};

// Opening a converter costs more than converting a line, and the window converts every result
// line, so each thread keeps one converter per direction.
EncodingConverter& converter_for(TextEncoding from, TextEncoding to) {
    thread_local std::map<std::pair<TextEncoding, TextEncoding>, EncodingConverter> converters;
    const auto key = std::pair(from, to);
    auto found = converters.find(key);
    if (found == converters.end()) {
        found = converters.try_emplace(key, from, to).first;
    }
    return found->second;
}

// Converts with the platform's converter; where it stops at a character it cannot convert, that
// character is replaced and the conversion goes on behind it.
ConvertedText convert(std::string_view input, const Encoding& from, TextEncoding to,
                      std::string_view replacement) {
    EncodingConverter& converter = converter_for(from.encoding, to);
    ConvertedText result;
    std::string& output = result.bytes;
    // Enough for conversions into code page 1250, which never grow; a UTF-8 result grows below.
    output.resize(input.size() + 16);
    std::size_t written = 0;
    std::size_t consumed = 0;
    while (consumed < input.size()) {
        const EncodingConverter::Progress progress =
            converter.convert(input.substr(consumed), std::span(output).subspan(written));
        consumed += progress.consumed;
        written += progress.written;
        if (progress.stop == EncodingConverter::Stop::input_converted) {
            break;
        }
        if (progress.stop == EncodingConverter::Stop::output_full) {
            output.resize(output.size() * 2);
            continue;
        }
        const std::string_view rest = input.substr(consumed);
        const std::size_t length = from.sequence_length(rest);
        result.replacements.push_back(
            {consumed, written,
             length == 0 ? ReplacementReason::invalid_input : ReplacementReason::not_in_code_page});
        consumed += length == 0 ? from.malformed_length(rest) : length;
        if (output.size() - written < replacement.size()) {
            output.resize(output.size() * 2 + replacement.size());
        }
        std::copy(replacement.begin(), replacement.end(), output.begin() + written);
        written += replacement.size();
    }
    output.resize(written);
    return result;
}

char32_t decode_utf8_character(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    };
    switch (utf8_sequence_length(text)) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    default:
        return 0xFFFD;
    }
}

std::string encode_utf8_character(char32_t c) {
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// The upper-case form of every byte, derived from the Unicode case mapping of the character that
// the byte stands for, so that no code page knowledge is written down here.
std::array<char, 256> make_upper_case_table() {
    std::array<char, 256> table{};
    const platform::UpperCaseMapping unicode;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char byte = static_cast<char>(i);
        table[i] = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
        if (i < 0x80) {
            continue;
        }
        const ConvertedText character = utf8_from_cp1250(std::string_view(&byte, 1));
        if (!character.replacements.empty()) {
            continue;
        }
        const char32_t upper = unicode.upper(decode_utf8_character(character.bytes));
        const ConvertedText back = cp1250_from_utf8(encode_utf8_character(upper));
        if (back.replacements.empty() && back.bytes.size() == 1) {
            table[i] = back.bytes.front();
        }
    }
    return table;
}

} // namespace

ConvertedText cp1250_from_utf8(std::string_view text) {
    return convert(text, utf8, TextEncoding::cp1250, question_mark);
}

ConvertedText cp1250_from_utf16le(std::string_view text) {
    return convert(text, utf16le, TextEncoding::cp1250, question_mark);
}

ConvertedText utf8_from_cp1250(std::string_view text) {
    return convert(text, cp1250, TextEncoding::utf8, replacement_character);
}

std::string upper_case_cp1250(std::string_view text) {
    static const std::array<char, 256> upper_case = make_upper_case_table();
    std::string result(text);
    for (char& c : result) {
        c = upper_case[static_cast<unsigned char>(c)];
    }
    return result;
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

bool has_non_ascii_byte(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace kestrom
