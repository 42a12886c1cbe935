// The built-in code page 1250 against the C library's iconv, for every byte and every character.
#include "decoder/text/codepage.h"
#include "decoder/text/utf8.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <string>

namespace {

// iconv's conversion of the whole input, or nothing when it refuses any of it.
std::optional<std::string> iconv_convert(const char* from, const char* to, std::string input) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert from " << from << " to " << to;
        return std::nullopt;
    }
    std::string output(16, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    const std::size_t status = iconv(converter, &in, &in_left, &out, &out_left);
    iconv_close(converter);
    if (status == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    output.resize(output.size() - out_left);
    return output;
}

std::string utf16le(char32_t c) {
    std::string text;
    const auto unit = [&](char32_t u) {
        text += static_cast<char>(u & 0xFF);
        text += static_cast<char>(u >> 8);
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return text;
}

TEST(CodepageAgainstIconv, EveryByteToUtf8) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        const std::string input(1, static_cast<char>(byte));
        const auto expected = iconv_convert("CP1250", "UTF-8", input);
        const auto converted = kestrom::utf8_from_cp1250(input);
        if (expected) {
            EXPECT_EQ(converted.bytes, *expected);
            EXPECT_TRUE(converted.replacements.empty());
        } else {
            EXPECT_EQ(converted.bytes, "\uFFFD");
            EXPECT_EQ(converted.replacements.size(), 1u);
        }
    }
}

// Every character, not only those of the 256 bytes, so that no character outside code page 1250
// is taken in as a near match.
TEST(CodepageAgainstIconv, EveryCharacterFromUtf8AndUtf16) {
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF && differences < 10; ++c) {
        // glibc's iconv drops the tag characters without a word; code page 1250 holds none of
        // them, and here they become "?" like every other such character.
        if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE0000 && c <= 0xE007F)) {
            continue;
        }
        std::string utf8;
        kestrom::append_utf8(utf8, c);
        const auto expected = iconv_convert("UTF-8", "CP1250", utf8);
        const auto from_utf8 = kestrom::cp1250_from_utf8(utf8);
        const auto from_utf16 = kestrom::cp1250_from_utf16le(utf16le(c));
        const bool agree = expected ? from_utf8.bytes == *expected && from_utf8.replacements.empty()
                                    : from_utf8.bytes == "?" && from_utf8.replacements.size() == 1;
        if (!agree || from_utf16.bytes != from_utf8.bytes ||
            from_utf16.replacements.size() != from_utf8.replacements.size()) {
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
            ++differences;
        }
    }
}

} // namespace
