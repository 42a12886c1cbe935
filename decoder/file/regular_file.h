#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace kestrom {

enum class FileReadOutcome {
    read,             // the whole file is in the content
    missing,          // no such file, or a link that leads nowhere
    not_regular_file, // the name leads to a folder, a FIFO, a device or a socket
    no_permission,    // the file may not be read by this user
    too_large,        // more bytes than the reader takes
    read_error,       // opening or reading failed for another reason: see error_number
};

// What the name of a file that is not a regular file leads to.
enum class FileType { regular, directory, fifo, character_device, block_device, socket, other };

// What became of reading a file, with what the system said about it.
struct FileReadStatus {
    FileReadOutcome outcome = FileReadOutcome::read;
    FileType type = FileType::regular; // not_regular_file: what it is instead
    std::uint64_t size = 0;            // too_large: the file's size, or how much was seen of a
                                       // file that grew while it was read
    int error_number = 0;              // the errno of the failed call, where there was one
};

// Bytes in a buffer of their own that nothing writes before the read fills it: zero-filling a
// buffer only to overwrite it costs as much as a good part of the read.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::size_t capacity)
        // new char[] leaves the bytes uninitialised, as make_unique_for_overwrite would, which
        // the libc++ of Debian's emscripten lacks.
        : data_(new char[capacity])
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

struct FileBuffer {
    FileReadStatus status;
    FileBytes bytes; // the whole file when status.outcome is read, else empty
};

// The whole content of a regular file. A folder, a FIFO, a device or a dangling link is not read,
// and none of them is ever waited on. Of a file of more than max_size bytes, no more than
// max_size + 1 bytes are read. The path is UTF-8, on Windows too.
FileBuffer read_regular_file_bytes(const std::string& path, std::size_t max_size);

// The bytes of a stream to its end, as read_regular_file_bytes takes a file's: in a buffer sized
// for `expected_size`, the file's size when it was opened, which grows when the stream holds
// more, up to max_size; a stream of more is read no further than the piece that passes the limit.
// Windows offers files as streams.
FileBuffer read_stream_bytes(std::istream& stream, std::size_t expected_size, std::size_t max_size);

struct FileContent {
    FileReadStatus status;
    std::string bytes; // the whole file when status.outcome is read, else empty
};

// The same in a string.
FileContent read_regular_file(const std::string& path, std::size_t max_size);

} // namespace kestrom
