#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kestrom {

// A file that holds more bytes than its reader takes.
class FileTooLargeError : public std::runtime_error {
public:
    explicit FileTooLargeError(std::uint64_t size)
        : std::runtime_error("file too large")
        , size_(size) {}

    // The file's size, or how much of a file that grew while it was read was seen.
    std::uint64_t size() const { return size_; }

private:
    std::uint64_t size_;
};

// The whole content of a regular file, or nothing when the name does not lead to a readable
// regular file. A directory, a FIFO, a device or a dangling link counts as no file, and none of
// them is ever waited on. A file of more than max_size bytes throws FileTooLargeError; of it, no
// more than max_size + 1 bytes are read. The path is UTF-8, on Windows too.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_size);

} // namespace kestrom
