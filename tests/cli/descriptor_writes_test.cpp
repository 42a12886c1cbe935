// Writing all of a text to a descriptor through writes that are interrupted, partial, fail or
// write nothing.
#include "cli/descriptor_writes.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One answer of a write: how many bytes it took (at most those offered), or -1 with `error`.
struct Answer {
    ssize_t result;
    int error = 0;
};

struct WriteCase {
    const char* name;
    std::vector<Answer> answers; // one per call, in order; calls past them fail with EIO
    bool expected_outcome;
    std::string expected_written;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteAll : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteAll, WritesEveryByteOnceOrFails) {
    const WriteCase& c = GetParam();
    std::string written;
    std::size_t calls = 0;
    const auto scripted_write = [&](int, const void* data, std::size_t size) -> ssize_t {
        const Answer answer = calls < c.answers.size() ? c.answers[calls] : Answer{-1, EIO};
        ++calls;
        errno = answer.error;
        if (answer.result > 0) {
            const auto taken = std::min(static_cast<std::size_t>(answer.result), size);
            written.append(static_cast<const char*>(data), taken);
            return static_cast<ssize_t>(taken);
        }
        return answer.result;
    };
    EXPECT_EQ(kestrom::cli::write_all(1, "abcdef", scripted_write), c.expected_outcome);
    EXPECT_EQ(written, c.expected_written);
    EXPECT_EQ(calls, c.answers.size()) << "a write after the outcome was known";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteAll,
    testing::Values(
        WriteCase{"at once", {{6}}, true, "abcdef"},
        WriteCase{"in parts", {{2}, {1}, {3}}, true, "abcdef"},
        WriteCase{"interrupted, then whole", {{-1, EINTR}, {6}}, true, "abcdef"},
        // errno still says EINTR after the write that follows: that write's bytes count once.
        WriteCase{
            "interrupted, then in parts", {{-1, EINTR}, {4, EINTR}, {2, EINTR}}, true, "abcdef"},
        WriteCase{"interrupted, then nothing written", {{-1, EINTR}, {0, EINTR}}, false, ""},
        WriteCase{"nothing written", {{0}}, false, ""},
        WriteCase{"a part, then a full disk", {{3}, {-1, ENOSPC}}, false, "abc"},
        WriteCase{"a reader gone", {{-1, EPIPE}}, false, ""}));

} // namespace
