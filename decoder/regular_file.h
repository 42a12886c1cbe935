#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Bytes in a buffer of their own that nothing writes before the read fills it: zero-filling a
// buffer only to overwrite it costs as much as a good part of the read.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::size_t capacity)
        : data_(std::make_unique_for_overwrite<char[]>(capacity))
        , capacity_(capacity) {}

    char* data() { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data_.get(), size_}; }
    // `size` bytes from the start, at most capacity(), are the content.
    void set_size(std::size_t size) { size_ = size; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// The whole content of a regular file, or nothing when the name does not lead to a readable
// regular file. A directory, a FIFO, a device or a dangling link counts as no file, and none of
// them is ever waited on. A file of more than max_size bytes throws FileTooLargeError; of it, no
// more than max_size + 1 bytes are read.
std::optional<FileBytes> read_regular_file_bytes(const std::string& path, std::size_t max_size);

// The same in a string.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_size);

} // namespace kestrom
