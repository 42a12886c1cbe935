// The line cursor: where lines begin and end, for every kind of line break.
#include "decoder/reader/ini_syntax.h"

#include <gtest/gtest.h>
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

// Breaks are searched for 16 bytes at a time: lines of every length around that block, each kind
// of break, and breaks that stand first or last in a block.
TEST(LineCursor, FindsBreaksAnywhereInALongText) {
    for (const std::string_view line_break : {"\n", "\r", "\r\n"}) {
        std::string text;
        Lines expected;
        for (std::size_t length = 0; length <= 40; ++length) {
            const std::string line(length, static_cast<char>('a' + length % 26));
            expected.emplace_back(text.size(), line);
            text += line;
            text += line_break;
        }
        EXPECT_EQ(lines_of(text), expected) << "break of " << line_break.size() << " bytes";
    }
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

} // namespace
