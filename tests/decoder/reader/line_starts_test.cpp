// The search for lines by their first byte after the blanks (with the bit 0x20 set), which looks
// at 64 bytes at a time: compared with a plain walk over the same text, for lines that begin at
// every offset in and around a block, and runs of blanks of every length.
#include "decoder/reader/line_starts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Found = std::vector<std::size_t>;

// The lines of text[from, end), searched within the whole text.
Found found_by_search(std::string_view text, std::size_t from, std::size_t end,
                      kestrom::SoughtFirstBytes sought) {
    kestrom::LineStarts starts(text, from, end, sought);
    Found found;
    for (std::size_t first = starts.next(); first != end; first = starts.next()) {
        EXPECT_LT(first, end) << "handed out past the end";
        found.push_back(first);
    }
    EXPECT_EQ(starts.next(), end) << "asked again at the end";
    return found;
}

Found found_by_search(std::string_view text, std::size_t from, kestrom::SoughtFirstBytes sought) {
    return found_by_search(text, from, text.size(), sought);
}

Found found_by_walk(std::string_view text, std::size_t from, kestrom::SoughtFirstBytes sought) {
    Found found;
    for (std::size_t begin = from; begin < text.size(); ++begin) {
        if (begin != from && text[begin - 1] != '\n' && text[begin - 1] != '\r') {
            continue;
        }
        std::size_t first = begin;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
            ++first;
        }
        if (first == text.size() || text[first] == '\n' || text[first] == '\r') {
            continue;
        }
        const char folded = static_cast<char>(text[first] | 0x20);
        if (folded == sought.first() || folded == sought.second()) {
            found.push_back(first);
        }
    }
    return found;
}

// The keys' first letters, and "*" and "-", the bytes that the bit 0x20 makes of LF and CR: a line
// break is never a line's first byte.
class LineStartsOf : public testing::TestWithParam<kestrom::SoughtFirstBytes> {};

TEST_P(LineStartsOf, FindTheLinesThatAPlainWalkFinds) {
    const kestrom::SoughtFirstBytes sought = GetParam();
    for (const std::string_view line_break : {"\n", "\r", "\r\n"}) {
        // Lines of every length up to beyond two blocks, beginning with the bytes sought or others,
        // after runs of blanks of every length, with the bytes sought in their middle too, and
        // lines of blanks alone.
        std::string text;
        std::vector<std::size_t> line_begins;
        for (std::size_t length = 1; length <= 140; ++length) {
            line_begins.push_back(text.size());
            std::string line(length, 'k');
            const std::size_t blanks = length % 5 == 0 ? length / 2 : length % 3;
            for (std::size_t i = 0; i < blanks && i + 1 < length; ++i) {
                line[i] = i % 2 == 0 ? ' ' : '\t';
            }
            line[std::min(blanks, length - 1)] = "kKxaQ)\t \0*-"[length % 11];
            if (length % 13 == 0) {
                line.assign(length, length % 2 == 0 ? ' ' : '\t'); // blanks up to the break
            }
            text += line;
            text += line_break;
        }
        for (const std::size_t from : {line_begins[0], line_begins[1], line_begins[40]}) {
            EXPECT_EQ(found_by_search(text, from, sought), found_by_walk(text, from, sought))
                << "break of " << line_break.size() << " bytes, from " << from;
        }
        // A part of the text, ending anywhere in a block or a line: what follows it is not
        // handed out, from a block of many short lines (put together by masks after the first)
        // as from a block of a few long ones.
        const auto expect_part = [&](std::size_t from, std::size_t end) {
            EXPECT_EQ(found_by_search(text, from, end, sought),
                      found_by_walk(text.substr(0, end), from, sought))
                << "break of " << line_break.size() << " bytes, end " << end;
        };
        for (std::size_t end = line_begins[1]; end < line_begins[20]; ++end) {
            expect_part(line_begins[0], end);
        }
        for (std::size_t end = line_begins[41]; end < line_begins[41] + 140; ++end) {
            expect_part(line_begins[40], end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, LineStartsOf,
                         testing::Values(kestrom::SoughtFirstBytes::of_keys("k", "q"),
                                         kestrom::SoughtFirstBytes::of_keys("*", "-")));

TEST(LineStarts, FindsLinesAfterEveryKindOfBreakAndAfterBlanks) {
    constexpr auto b = kestrom::SoughtFirstBytes::of_key("B");
    EXPECT_EQ(found_by_search("a\r\nb\rb\n\nb", 0, b), (Found{3, 5, 8}));
    EXPECT_EQ(found_by_search(" \t b\n\t\n\tB", 0, b), (Found{3, 8}));
    EXPECT_EQ(found_by_search("b", 0, b), (Found{0}));
    EXPECT_EQ(found_by_search(" \t\n", 0, b), Found{});
    EXPECT_EQ(found_by_search("", 0, b), Found{});
    // A run of blanks that goes on over a block's end.
    EXPECT_EQ(found_by_search(std::string(200, ' ') + "b", 0, b), (Found{200}));
    EXPECT_EQ(found_by_search(std::string(63, 'x') + "\n" + std::string(64, '\t') + "b", 0, b),
              (Found{128}));
}

// The lines that may hold the empty key: "=" or a NUL first after their blanks, and 0x1D, which the
// case bit makes "=" and the asker tells apart; not a line of blanks alone.
TEST(LineStarts, FindsTheLinesOfTheEmptyKey) {
    constexpr auto empty_key = kestrom::SoughtFirstBytes::of_empty_key();
    const std::string text("=a\n \0b\n\t \n\x1D\nx=\n\t=\n \0", 20);
    EXPECT_EQ(found_by_search(text, 0, empty_key), (Found{0, 4, 10, 16, 19}));
    EXPECT_EQ(found_by_search(text, 0, empty_key), found_by_walk(text, 0, empty_key));
}

} // namespace
