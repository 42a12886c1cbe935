#include "decoder/reader/line_numbers.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

namespace {

struct LineCase {
    std::string_view text;
    std::size_t offset;
    std::uint32_t line;
};

// CR LF, LF and a lone CR each end one line; a line break belongs to the line it ends.
TEST(LineNumbers, EachLineBreakEndsOneLine) {
    const LineCase cases[] = {
        {"a\r\nb", 0, 1},  {"a\r\nb", 1, 1},  {"a\r\nb", 2, 1},  {"a\r\nb", 3, 2},
        {"a\rb\nc", 2, 2}, {"a\rb\nc", 3, 2}, {"a\rb\nc", 4, 3}, {"\n\n\nx", 3, 4},
        {"\r\r\nx", 1, 2}, {"\r\r\nx", 3, 3}, {"\n\r", 1, 2},    {"ab", 1, 1},
        {"a\n", 1, 1},     {"a\n\rb", 3, 3},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(kestrom::LineNumbers(c.text).line_of(c.offset), c.line)
            << testing::PrintToString(std::string(c.text)) << " at " << c.offset;
    }
}

TEST(LineNumbers, AnEmptyTextHasItsFirstLine) {
    EXPECT_EQ(kestrom::LineNumbers("").line_of(0), 1u);
}

} // namespace
