#pragma once

// The platform's share of the code page layer: converting text between two encodings, and the
// Unicode upper-case mapping. codepage.cpp decides everything else (what gets replaced, by what,
// and how it is reported), so another platform replaces only the file that implements this
// header: codepage_iconv.cpp, with iconv and the C library's locale functions.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace kestrom::platform {

enum class TextEncoding { utf8, utf16le, cp1250 };

class EncodingConverter {
public:
    // Throws std::runtime_error when the platform cannot convert between the two encodings.
    EncodingConverter(TextEncoding from, TextEncoding to);
    ~EncodingConverter();
    EncodingConverter(const EncodingConverter&) = delete;
    EncodingConverter& operator=(const EncodingConverter&) = delete;

    enum class Stop {
        input_converted,
        output_full,
        // The character at input[consumed] is malformed, cut short by the end of the input, or
        // has no counterpart in the target encoding.
        unconvertible_character,
    };

    struct Progress {
        std::size_t consumed;
        std::size_t written;
        Stop stop;
    };

    // Converts from the start of input into output, as far as the input, the output and the
    // input's characters allow. Each call starts afresh, so one converter serves many texts.
    Progress convert(std::string_view input, std::span<char> output);

private:
    struct State;
    std::unique_ptr<State> state_;
};

class UpperCaseMapping {
public:
    UpperCaseMapping();
    ~UpperCaseMapping();
    UpperCaseMapping(const UpperCaseMapping&) = delete;
    UpperCaseMapping& operator=(const UpperCaseMapping&) = delete;

    // The upper-case form of a Unicode character; the character itself where it has none, or
    // where the platform has no Unicode case data.
    char32_t upper(char32_t character) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kestrom::platform
