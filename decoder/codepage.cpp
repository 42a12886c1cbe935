#include "decoder/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <iconv.h>
#include <locale.h>
#include <stdexcept>
#include <wctype.h>

namespace kestrom {
namespace {

constexpr std::string_view question_mark = "?";
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto is_continuation = [&](std::size_t i) {
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        second_min = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        second_max = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        second_min = lead == 0xF0 ? 0x90 : 0x80;
        second_max = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < second_min || byte(1) > second_max) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(i)) {
            return 0;
        }
    }
    return length;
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

std::size_t single_byte_sequence_length(std::string_view) {
    return 1;
}

struct Encoding {
    const char* iconv_name;
    // How many bytes the character at the start of a text takes; 0 when they are malformed.
    std::function<std::size_t(std::string_view)> sequence_length;
    std::size_t unit_size; // bytes skipped over malformed input
};

const Encoding utf8{"UTF-8", utf8_sequence_length, 1};
const Encoding utf16le{"UTF-16LE", utf16le_sequence_length, 2};
const Encoding cp1250{"CP1250", single_byte_sequence_length, 1};

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from)
        : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    ~IconvHandle() { iconv_close(handle_); }

    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// Converts with iconv; where it stops at a character it cannot convert, that character is
// replaced and the conversion goes on behind it.
ConvertedText convert(std::string_view input, const Encoding& from, const char* to,
                      std::string_view replacement) {
    IconvHandle converter(to, from.iconv_name);
    ConvertedText result;
    std::string& output = result.bytes;
    // Enough for conversions into code page 1250, which never grow; a UTF-8 result grows below.
    output.resize(input.size() + 16);
    std::size_t written = 0;
    std::size_t consumed = 0;
    while (consumed < input.size()) {
        char* in = const_cast<char*>(input.data() + consumed);
        std::size_t in_left = input.size() - consumed;
        char* out = output.data() + written;
        std::size_t out_left = output.size() - written;
        const std::size_t status = iconv(converter.get(), &in, &in_left, &out, &out_left);
        const int error = errno;
        consumed = input.size() - in_left;
        written = output.size() - out_left;
        if (status != static_cast<std::size_t>(-1)) {
            break;
        }
        if (error == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: the character at `consumed` is malformed or has no counterpart.
        const std::string_view rest = input.substr(consumed);
        const std::size_t length = from.sequence_length(rest);
        result.replacements.push_back(
            {consumed, written,
             length == 0 ? ReplacementReason::invalid_input : ReplacementReason::not_in_code_page});
        consumed += std::min(rest.size(), length == 0 ? from.unit_size : length);
        if (output.size() - written < replacement.size()) {
            output.resize(output.size() * 2 + replacement.size());
        }
        output.replace(written, replacement.size(), replacement);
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
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char byte = static_cast<char>(i);
        table[i] = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
        if (i < 0x80 || unicode == static_cast<locale_t>(nullptr)) {
            continue;
        }
        const ConvertedText character = utf8_from_cp1250(std::string_view(&byte, 1));
        if (!character.replacements.empty()) {
            continue;
        }
        const auto upper = static_cast<char32_t>(
            towupper_l(static_cast<wint_t>(decode_utf8_character(character.bytes)), unicode));
        const ConvertedText back = cp1250_from_utf8(encode_utf8_character(upper));
        if (back.replacements.empty() && back.bytes.size() == 1) {
            table[i] = back.bytes.front();
        }
    }
    if (unicode != static_cast<locale_t>(nullptr)) {
        freelocale(unicode);
    }
    return table;
}

} // namespace

ConvertedText cp1250_from_utf8(std::string_view text) {
    return convert(text, utf8, "CP1250", question_mark);
}

ConvertedText cp1250_from_utf16le(std::string_view text) {
    return convert(text, utf16le, "CP1250", question_mark);
}

ConvertedText utf8_from_cp1250(std::string_view text) {
    return convert(text, cp1250, "UTF-8", replacement_character);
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
