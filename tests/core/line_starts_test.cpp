// The search for lines by their first byte (with the bit 0x20 set), which looks at 32 bytes at a
// time: compared with a plain walk over the same text, for lines that begin at every offset in
// and around a block.
#include "decoder/byte_search.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::size_t> found_by_search(std::string_view text, std::size_t from,
                                         std::array<char, 4> first_bytes) {
    kestrom::LineStarts starts(text, from, first_bytes);
    std::vector<std::size_t> found;
    for (std::size_t begin = starts.next(); begin < text.size(); begin = starts.next()) {
        found.push_back(begin);
    }
    return found;
}

std::vector<std::size_t> found_by_walk(std::string_view text, std::size_t from,
                                       std::array<char, 4> first_bytes) {
    std::vector<std::size_t> found;
    for (std::size_t at = from; at < text.size(); ++at) {
        const bool line_begins = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
        const char folded = static_cast<char>(text[at] | 0x20);
        if (line_begins &&
            std::string_view(first_bytes.data(), 4).find(folded) != std::string_view::npos) {
            found.push_back(at);
        }
    }
    return found;
}

TEST(LineStarts, FindsTheLinesThatAPlainWalkFinds) {
    constexpr std::array<char, 4> first_bytes{'k', 'q', ' ', '\t' | 0x20};
    for (const std::string_view line_break : {"\n", "\r", "\r\n"}) {
        // Lines of every length up to beyond two blocks, each first byte wanted or not, and a
        // wanted byte in the middle of lines too.
        std::string text;
        for (std::size_t length = 1; length <= 70; ++length) {
            std::string line(length, 'k');
            line.front() = "kKx \taQ)\0"[length % 9];
            text += line;
            text += line_break;
        }
        for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{33}}) {
            EXPECT_EQ(found_by_search(text, from, first_bytes),
                      found_by_walk(text, from, first_bytes))
                << "break of " << line_break.size() << " bytes, from " << from;
        }
    }
}

TEST(LineStarts, ALineFeedAfterACarriageReturnBeginsNoLine) {
    EXPECT_EQ(found_by_search("a\r\nb\rb\n\nb", 0, {'b', 'b', 'b', 'b'}),
              (std::vector<std::size_t>{3, 5, 8}));
    EXPECT_EQ(found_by_search("b", 0, {'b', 'b', 'b', 'b'}), (std::vector<std::size_t>{0}));
    EXPECT_EQ(found_by_search("", 0, {'b', 'b', 'b', 'b'}), (std::vector<std::size_t>{}));
}

} // namespace
