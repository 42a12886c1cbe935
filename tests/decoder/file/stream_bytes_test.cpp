// Reading a file offered as a stream, as Windows offers files: the whole stream, whatever the size
// said when the file was opened, and no more than the limit.
#include "decoder/file/regular_file.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace {

using kestrom::FileReadOutcome;

struct StreamCase {
    const char* name;
    std::size_t stream_size;
    std::size_t expected_size; // what the file's size said when it was opened
    std::size_t max_size;
    FileReadOutcome outcome;
    std::uint64_t reported_size; // too_large: what was seen of the stream
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

// Bytes that differ from their neighbours, so that a piece read twice or left out shows.
std::string numbered_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; ++at) {
        bytes[at] = static_cast<char>(at * 7 % 251);
    }
    return bytes;
}

class StreamBytes : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamBytes, HoldTheWholeStreamWithinTheLimit) {
    const StreamCase& c = GetParam();
    const std::string content = numbered_bytes(c.stream_size);
    std::istringstream stream(content);
    const kestrom::FileBuffer file =
        kestrom::read_stream_bytes(stream, c.expected_size, c.max_size);
    EXPECT_EQ(file.status.outcome, c.outcome);
    if (c.outcome == FileReadOutcome::read) {
        EXPECT_EQ(file.bytes.view(), content);
    } else {
        EXPECT_EQ(file.status.size, c.reported_size);
        EXPECT_EQ(file.bytes.size(), 0u);
    }
}

// A stream is read 64 KiB at a time; the last piece of most streams is shorter.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StreamBytes,
    testing::Values(
        StreamCase{"empty", 0, 0, 100, FileReadOutcome::read, 0},
        StreamCase{"shorter than one piece", 10, 10, 100, FileReadOutcome::read, 0},
        StreamCase{"exactly one piece", 65536, 65536, 100000, FileReadOutcome::read, 0},
        StreamCase{"grown past what its size said", 100000, 10, 200000, FileReadOutcome::read, 0},
        StreamCase{"smaller than its size said", 10, 100, 100, FileReadOutcome::read, 0},
        StreamCase{"at the limit", 70000, 70000, 70000, FileReadOutcome::read, 0},
        StreamCase{"one byte past the limit", 70001, 70000, 70000, FileReadOutcome::too_large,
                   70001},
        StreamCase{"past the limit in its first piece", 101, 10, 100, FileReadOutcome::too_large,
                   101}));

// A stream buffer whose reads fail after some bytes, as a disk that fails does.
class FailingBuffer : public std::streambuf {
protected:
    int_type underflow() override {
        if (handed_out_) {
            throw std::runtime_error("read failed");
        }
        handed_out_ = true;
        setg(bytes_, bytes_, bytes_ + sizeof bytes_);
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    char bytes_[4] = {'a', 'b', 'c', 'd'};
    bool handed_out_ = false;
};

TEST(StreamBytes, FailedReadIsAReadError) {
    FailingBuffer buffer;
    std::istream stream(&buffer);
    const kestrom::FileBuffer file = kestrom::read_stream_bytes(stream, 4, 100);
    EXPECT_EQ(file.status.outcome, FileReadOutcome::read_error);
    EXPECT_EQ(file.status.error_number, EIO);
}

} // namespace
