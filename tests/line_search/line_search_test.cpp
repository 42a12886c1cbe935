// The places where the document finds lines without parsing each one: the line cursor's search
// for line breaks, the search for "[" that finds the headers, and the quick test that passes over
// the lines of other keys.
#include "decoder/ini_document.h"
#include "decoder/ini_syntax.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::size_t, std::string>>; // where each line begins, and it

Lines lines_of(std::string_view text, std::size_t begin = 0) {
    kestrom::LineCursor cursor(text, begin);
    Lines lines;
    std::string_view line;
    while (cursor.next(line)) {
        lines.emplace_back(cursor.line_begin(), line);
    }
    return lines;
}

TEST(LineCursor, EndsLinesAtEveryKindOfBreak) {
    EXPECT_EQ(lines_of("a\r\nb\rc\nd"), (Lines{{0, "a"}, {3, "b"}, {5, "c"}, {7, "d"}}));
    EXPECT_EQ(lines_of("\r\r\n\n\n\r"), (Lines{{0, ""}, {1, ""}, {3, ""}, {4, ""}, {5, ""}}));
    EXPECT_EQ(lines_of("a\rb\rc\r\nd\ne"),
              (Lines{{0, "a"}, {2, "b"}, {4, "c"}, {7, "d"}, {9, "e"}}));
    EXPECT_EQ(lines_of(""), Lines{});
    EXPECT_EQ(lines_of("a\nb", 2), (Lines{{2, "b"}}));
}

TEST(LineCursor, PositionStopsAtTheEndOfTheText) {
    kestrom::LineCursor cursor("a\r");
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(cursor.position(), 2u);
    EXPECT_FALSE(cursor.next(line));

    kestrom::LineCursor unbroken("ab");
    ASSERT_TRUE(unbroken.next(line));
    EXPECT_EQ(unbroken.position(), 2u);
}

TEST(LineCursor, SkipsToALaterLine) {
    // Lone CRs before and after the line feed that the cursor has already looked for.
    kestrom::LineCursor cursor("x\ry\rz\nw\rv\ru");
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    cursor.skip_to(4);
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "z");
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "w");
    cursor.skip_to(10);
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "u");
}

struct Case {
    const char* what;
    std::string table;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class Lookup : public testing::TestWithParam<Case> {};

TEST_P(Lookup, FindsWhatTheLineByLineReadingFinds) {
    const Case& c = GetParam();
    const kestrom::IniDocument document(c.table);
    const auto value = document.find_value(c.section, c.key);
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.expected);
}

const auto none = std::optional<std::string>();

INSTANTIATE_TEST_SUITE_P(
    Headers, Lookup,
    testing::Values(Case{"header after a lone CR", "[s]\rk=v\r[t]\rk=w", "t", "k", "w"},
                    Case{"blanks between a lone CR and a header", "[s]\rk=v\r \t[t]\rk=w", "t", "k",
                         "w"},
                    Case{"header right after another", "[s]\r\n[t]\r\nk=v", "s", "k", none},
                    Case{"header as the last line", "[s]\nk=v\n[t]", "s", "k", "v"},
                    Case{"bracket inside a value", "[s]\nk=a[t]\nm=1\n[t]\nm=2", "s", "m", "1"},
                    Case{"value that starts with a bracket", "[s]\nk=[t]\nm=1", "t", "m", none},
                    Case{"bracket after a key", "[s]\nk [t]\nm=1", "s", "m", "1"},
                    Case{"bracket after the header", "[s] x [\nm=1", "s", "m", "1"}));

INSTANTIATE_TEST_SUITE_P(
    OtherKeys, Lookup,
    testing::Values(
        Case{"a longer key that begins like the asked one", "[s]\nAB=1\nA=2", "s", "A", "2"},
        Case{"a shorter key that the asked one begins with", "[s]\nA\nAB=2", "s", "AB", "2"},
        Case{"blanks after the key", "[s]\nA \t=1", "s", "A", "1"},
        Case{"other case and leading blanks", "[s]\n \tab=1", "s", "AB", "1"},
        Case{"the key as a value", "[s]\nX=AB\nAB=1", "s", "AB", "1"}));

} // namespace
