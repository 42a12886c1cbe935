// A table file in UTF-8 or UTF-16LE is converted a piece of 64 KiB at a time, in its own buffer:
// characters and malformed sequences that straddle the end of a piece must come out as the
// conversion of the whole text gives them.
#include "decoder/text/table_text.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr std::size_t piece = 1 << 16;

struct StraddleCase {
    const char* name;
    std::string mark;     // the byte-order mark, if any
    std::string sequence; // what is put across the end of the first piece
    bool utf16;
};

void PrintTo(const StraddleCase& c, std::ostream* os) {
    *os << c.name;
}

// The text after the mark: filler up to `shift` bytes before the end of the first piece, then
// the sequence, then filler again, and the sequence once more near the end of the second piece.
std::string text_around_piece_end(const StraddleCase& c, std::size_t shift) {
    const std::string filler = c.utf16 ? "a\0"s : "a";
    std::string text;
    while (text.size() + shift < piece) {
        text += filler;
    }
    text.resize(piece - shift);
    text += c.sequence;
    while (text.size() + shift < 2 * piece) {
        text += filler;
    }
    text += c.sequence + filler;
    return text;
}

std::vector<std::tuple<std::size_t, std::size_t, kestrom::ReplacementReason>>
fields(const std::vector<kestrom::Replacement>& replacements) {
    std::vector<std::tuple<std::size_t, std::size_t, kestrom::ReplacementReason>> result;
    for (const auto& r : replacements) {
        result.emplace_back(r.input_offset, r.output_offset, r.reason);
    }
    return result;
}

class PiecewiseConversion : public testing::TestWithParam<StraddleCase> {};

TEST_P(PiecewiseConversion, EqualsTheConversionOfTheWholeText) {
    const StraddleCase& c = GetParam();
    const std::size_t unit = c.utf16 ? 2 : 1;
    for (std::size_t shift = 0; shift <= c.sequence.size() + unit; shift += unit) {
        const std::string text = text_around_piece_end(c, shift);
        const kestrom::ConvertedText whole =
            c.utf16 ? kestrom::cp1250_from_utf16le(text) : kestrom::cp1250_from_utf8(text);

        std::string file = c.mark + text;
        file.resize(kestrom::convert_table_text_in_place(file));
        EXPECT_EQ(file, whole.bytes) << "shift " << shift;

        const kestrom::TableText table = kestrom::table_text_from_file_bytes(c.mark + text);
        EXPECT_EQ(table.bytes, whole.bytes) << "shift " << shift;
        EXPECT_EQ(fields(table.replacements), fields(whole.replacements)) << "shift " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Straddling, PiecewiseConversion,
    testing::Values(
        StraddleCase{"two-byte letter", "", "\xC5\xBC", false},
        StraddleCase{"three-byte sign", "", "\xE2\x82\xAC", false},
        StraddleCase{"four-byte character outside the code page", "", "\xF0\x9F\x98\x80", false},
        StraddleCase{"letters in a row", "\xEF\xBB\xBF", "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", false},
        StraddleCase{"sequence cut short", "\xEF\xBB\xBF", "\xE2\x82z", false},
        StraddleCase{"stray continuation bytes", "\xEF\xBB\xBF", "\x80\x80\x80\x80\x80", false},
        StraddleCase{"lead byte followed by too many continuations", "\xEF\xBB\xBF",
                     "\xF0\x9F\x98\x80\x80", false},
        StraddleCase{"surrogate pair", "\xFF\xFE", "\x3D\xD8\x00\xDE"s, true},
        StraddleCase{"high surrogate alone", "\xFF\xFE", "\x3D\xD8z\0"s, true},
        StraddleCase{"the last surrogate pair", "\xFF\xFE", "\xFF\xDB\xFF\xDF"s, true},
        StraddleCase{"letter", "\xFF\xFE", "\x7C\x01", true}));

TEST(PiecewiseConversion, LeavesCodePage1250AsItIs) {
    std::string file = "[sekcja_1]\r\nnazwa=Pojemno\x9C\xE6\r\n";
    const std::string before = file;
    EXPECT_EQ(kestrom::convert_table_text_in_place(file), before.size());
    EXPECT_EQ(file, before);
}

} // namespace
