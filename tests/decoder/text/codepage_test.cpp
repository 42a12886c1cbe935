#include "decoder/text/codepage.h"

#include <gtest/gtest.h>

namespace {

using kestrom::ReplacementReason;

// Polish letters in code page 1250 and in UTF-8.
constexpr std::string_view polish_cp1250 =
    "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
constexpr std::string_view polish_utf8 = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";

TEST(Codepage, PolishLettersRoundTrip) {
    EXPECT_EQ(kestrom::utf8_from_cp1250(polish_cp1250).bytes, polish_utf8);
    EXPECT_EQ(kestrom::cp1250_from_utf8(polish_utf8).bytes, polish_cp1250);
    EXPECT_TRUE(kestrom::cp1250_from_utf8(polish_utf8).replacements.empty());
}

TEST(Codepage, UnrepresentableCharacterBecomesQuestionMark) {
    const auto converted = kestrom::cp1250_from_utf8("a\xD0\x96"
                                                     "b€"); // Cyrillic Zhe, euro
    EXPECT_EQ(converted.bytes, "a?b\x80");
    ASSERT_EQ(converted.replacements.size(), 1u);
    EXPECT_EQ(converted.replacements[0].input_offset, 1u);
    EXPECT_EQ(converted.replacements[0].output_offset, 1u);
    EXPECT_EQ(converted.replacements[0].reason, ReplacementReason::not_in_code_page);
}

TEST(Codepage, InvalidUtf8IsReplacedAndTheRestConverted) {
    const auto converted = kestrom::cp1250_from_utf8("\xC5\x82\xFF\xC5"
                                                     "x\xE2\x82");
    EXPECT_EQ(converted.bytes, "\xB3??x?");
    ASSERT_EQ(converted.replacements.size(), 3u);
    for (const auto& replacement : converted.replacements) {
        EXPECT_EQ(replacement.reason, ReplacementReason::invalid_input);
    }
}

TEST(Codepage, UnassignedBytesShowAsReplacementCharacter) {
    const auto converted = kestrom::utf8_from_cp1250("A\x81"
                                                     "B\x83\x88\x90\x98"
                                                     "C");
    EXPECT_EQ(converted.bytes, "A\uFFFD"
                               "B\uFFFD\uFFFD\uFFFD\uFFFD"
                               "C");
    ASSERT_EQ(converted.replacements.size(), 5u);
    EXPECT_EQ(converted.replacements[0].input_offset, 1u);
}

TEST(Codepage, Utf16LittleEndian) {
    const std::string utf16("\x42\x01"
                            "a\0"
                            "\x3D\xD8\x97\xDE"
                            "\x3D\xD8",
                            10); // ł a 😗 lone
    const auto converted = kestrom::cp1250_from_utf16le(utf16);
    EXPECT_EQ(converted.bytes, "\xB3"
                               "a??");
    ASSERT_EQ(converted.replacements.size(), 2u);
    EXPECT_EQ(converted.replacements[0].reason, ReplacementReason::not_in_code_page);
    EXPECT_EQ(converted.replacements[1].reason, ReplacementReason::invalid_input);
}

// The ends of the surrogate range: units just outside it are characters of their own, a lone
// surrogate at either end is malformed, and so is a pair in the wrong order or a high surrogate
// followed by anything but a low one.
TEST(Codepage, Utf16SurrogateRangeEnds) {
    struct Case {
        std::string utf16;
        std::string expected;
        std::size_t invalid;
    };
    const Case cases[] = {
        {std::string("\xFF\xD7", 2), "?", 0},          // U+D7FF, outside code page 1250
        {std::string("\x00\xE0", 2), "?", 0},          // U+E000
        {std::string("\x00\xD8", 2), "?", 1},          // a lone high surrogate
        {std::string("\xFF\xDB", 2), "?", 1},          // the last high surrogate, alone
        {std::string("\x00\xDC", 2), "?", 1},          // a lone low surrogate
        {std::string("\xFF\xDF", 2), "?", 1},          // the last low surrogate, alone
        {std::string("\x00\xDC\x00\xD8", 4), "??", 2}, // low before high
        {std::string("\x00\xDC\x00\xDC", 4), "??", 2}, // two low surrogates
        {std::string("\x3D\xD8\x41\x00", 4), "?A", 1}, // a high surrogate before a letter
        {std::string("\xFF\xDB\xFF\xDF", 4), "?", 0},  // U+10FFFF as a pair
    };
    for (const Case& c : cases) {
        const auto converted = kestrom::cp1250_from_utf16le(c.utf16);
        EXPECT_EQ(converted.bytes, c.expected);
        std::size_t invalid = 0;
        for (const auto& replacement : converted.replacements) {
            invalid += replacement.reason == ReplacementReason::invalid_input ? 1 : 0;
        }
        EXPECT_EQ(invalid, c.invalid) << converted.bytes;
    }
}

TEST(Codepage, Utf8Validity) {
    EXPECT_TRUE(kestrom::is_valid_utf8("plain ASCII"));
    EXPECT_TRUE(kestrom::is_valid_utf8(polish_utf8));
    EXPECT_TRUE(kestrom::is_valid_utf8("\xF0\x9F\x98\x97"));
    EXPECT_FALSE(kestrom::is_valid_utf8(polish_cp1250));
    EXPECT_FALSE(kestrom::is_valid_utf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(kestrom::is_valid_utf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(kestrom::is_valid_utf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(kestrom::is_valid_utf8("\xE2\x82"));         // cut short
}

// ASCII runs are copied in bulk, eight bytes at a time; a character right before, at or after
// the end of such a block must still be converted and reported where it stands.
TEST(Codepage, CharactersAroundAsciiRunsOfEveryLength) {
    for (std::size_t before = 0; before <= 17; ++before) {
        for (std::size_t after : {0u, 1u, 7u, 8u, 9u}) {
            const std::string ascii_before(before, 'a');
            const std::string ascii_after(after, 'b');
            SCOPED_TRACE(testing::Message() << before << " bytes before, " << after << " after");

            const auto to_cp1250 =
                kestrom::cp1250_from_utf8(ascii_before + "ł\xFF" + ascii_after + "€");
            EXPECT_EQ(to_cp1250.bytes, ascii_before + "\xB3?" + ascii_after + "\x80");
            ASSERT_EQ(to_cp1250.replacements.size(), 1u);
            EXPECT_EQ(to_cp1250.replacements[0].input_offset, before + 2);
            EXPECT_EQ(to_cp1250.replacements[0].output_offset, before + 1);

            const auto to_utf8 =
                kestrom::utf8_from_cp1250(ascii_before + "\xB3\x98" + ascii_after + "\x80");
            EXPECT_EQ(to_utf8.bytes, ascii_before + "ł\uFFFD" + ascii_after + "€");
            ASSERT_EQ(to_utf8.replacements.size(), 1u);
            EXPECT_EQ(to_utf8.replacements[0].input_offset, before + 1);
            EXPECT_EQ(to_utf8.replacements[0].output_offset, before + 2);

            EXPECT_TRUE(kestrom::has_non_ascii_byte(ascii_before + "\x80" + ascii_after));
            EXPECT_FALSE(kestrom::has_non_ascii_byte(ascii_before + ascii_after));
            EXPECT_FALSE(kestrom::is_valid_utf8(ascii_before + "\xC5" + ascii_after));
        }
    }
}

// Characters outside the Basic Multilingual Plane come in surrogate pairs; one that code page
// 1250 cannot hold is one replacement, its neighbours unharmed.
TEST(Codepage, Utf8OutsideTheBasicPlane) {
    const auto converted = kestrom::cp1250_from_utf8("a\xF0\x9F\x98\x97ż");
    EXPECT_EQ(converted.bytes, "a?\xBF");
    ASSERT_EQ(converted.replacements.size(), 1u);
    EXPECT_EQ(converted.replacements[0].reason, ReplacementReason::not_in_code_page);
}

// The conversion into a buffer gives the bytes of the conversion with notes, for every byte and
// after what the buffer held.
TEST(Codepage, ConversionIntoABufferAppendsTheSameBytes) {
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) {
        every_byte += static_cast<char>(byte);
        every_byte += "ab";
    }
    for (const std::string& text : {every_byte, std::string("za\xBF\xF3\xB3\xE6"), std::string()}) {
        std::string buffer = "przed ";
        kestrom::append_utf8_from_cp1250(buffer, text);
        EXPECT_EQ(buffer, "przed " + kestrom::utf8_from_cp1250(text).bytes);
    }
}

} // namespace
