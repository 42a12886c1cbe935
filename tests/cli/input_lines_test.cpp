#include "cli/input_lines.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using kestrom::cli::InputError;
using kestrom::cli::InputLines;

// An input that gives its pieces one read at a time, as a terminal gives its lines, and notes
// the order of the reads and of the calls before them.
class PieceInput {
public:
    explicit PieceInput(std::vector<std::string> pieces)
        : pieces_(std::move(pieces)) {}

    InputLines lines() {
        return InputLines(
            [this](char* buffer, std::size_t size) -> std::optional<std::size_t> {
                events_ += 'r';
                if (next_ == pieces_.size()) {
                    return 0;
                }
                const std::string& piece = pieces_[next_++];
                if (piece == failure) {
                    return std::nullopt;
                }
                const std::size_t count = std::min(size, piece.size());
                std::memcpy(buffer, piece.data(), count);
                return count;
            },
            [this] { events_ += 'w'; });
    }

    // 'w' for each call before a read, 'r' for each read, '|' where a line was handed out.
    std::string& events() { return events_; }

    static inline const std::string failure = "<read error>";

private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    std::string events_;
};

std::vector<std::string> all_lines(InputLines& lines) {
    std::vector<std::string> result;
    while (const auto line = lines.next()) {
        result.push_back(*line);
    }
    return result;
}

struct LinesCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
};

class LinesOfPieces : public testing::TestWithParam<LinesCase> {};

TEST_P(LinesOfPieces, AreTheLinesOfTheWholeInput) {
    PieceInput input(GetParam().pieces);
    InputLines lines = input.lines();
    EXPECT_EQ(all_lines(lines), GetParam().lines);
}

const LinesCase lines_cases[] = {
    {"empty_input", {}, {}},
    {"one_line", {"XAB\n"}, {"XAB"}},
    {"last_line_without_line_feed", {"XAB\nZ"}, {"XAB", "Z"}},
    {"carriage_return_before_line_feed_dropped", {"XAB\r\n\r\n"}, {"XAB", ""}},
    {"carriage_return_inside_kept", {"X\rA\n"}, {"X\rA"}},
    {"line_cut_across_reads", {"XA", "B\nZ", "Z\n"}, {"XAB", "ZZ"}},
    {"carriage_return_and_line_feed_in_two_reads", {"XAB\r", "\n"}, {"XAB"}},
    {"empty_lines", {"\n\n"}, {"", ""}},
    {"nul_bytes_pass", {std::string("K\0A\n", 4)}, {std::string("K\0A", 3)}},
};

INSTANTIATE_TEST_SUITE_P(InputLines, LinesOfPieces, testing::ValuesIn(lines_cases),
                         [](const auto& info) { return info.param.name; });

// A terminal or a pipe gives a line and then waits: the line must come out before the next
// read, and whatever waits on the answers must hear of every read before it happens.
TEST(InputLines, HandsOutEachLineBeforeReadingAgain) {
    PieceInput input({"XAB\nZ\n", "Q\n"});
    InputLines lines = input.lines();
    while (lines.next()) {
        input.events() += '|';
    }
    EXPECT_EQ(input.events(), "wr||wr|wr");
}

TEST(InputLines, ReadErrorIsNoEndOfInput) {
    PieceInput input({"XAB\nZ", PieceInput::failure});
    InputLines lines = input.lines();
    EXPECT_EQ(lines.next(), "XAB");
    EXPECT_THROW(lines.next(), InputError);
}

TEST(InputLines, ReadsNoMoreAfterTheEnd) {
    PieceInput input({"XAB\n"});
    InputLines lines = input.lines();
    EXPECT_EQ(all_lines(lines), std::vector<std::string>{"XAB"});
    EXPECT_EQ(lines.next(), std::nullopt);
    EXPECT_EQ(input.events(), "wrwr");
}

} // namespace
