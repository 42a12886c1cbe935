#include "decoder/file/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <istream>

#ifdef _WIN32
#include "decoder/file/utf8_path.h"

#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrom {
namespace {

FileBuffer failed(FileReadOutcome outcome, int error_number = 0) {
    return {{outcome, FileType::regular, 0, error_number}, {}};
}

FileBuffer not_regular(FileType type) {
    return {{FileReadOutcome::not_regular_file, type, 0, 0}, {}};
}

FileBuffer too_large(std::uint64_t size) {
    return {{FileReadOutcome::too_large, FileType::regular, size, 0}, {}};
}

// Why opening or reading failed, from the errno of the call.
FileBuffer failed_with(int error_number) {
    switch (error_number) {
    case ENOENT:
    case ENOTDIR:
        return failed(FileReadOutcome::missing, error_number);
    case EACCES:
    case EPERM:
        return failed(FileReadOutcome::no_permission, error_number);
    case EISDIR:
        return not_regular(FileType::directory);
    default:
        return failed(FileReadOutcome::read_error, error_number);
    }
}

// The same bytes in a buffer of `capacity`, for a file that grew while it was read.
FileBytes grown(FileBytes bytes, std::size_t capacity) {
    FileBytes larger(capacity);
    std::copy_n(bytes.data(), bytes.size(), larger.data());
    larger.set_size(bytes.size());
    return larger;
}

} // namespace

FileBuffer read_stream_bytes(std::istream& stream, std::size_t expected_size,
                             std::size_t max_size) {
    FileBuffer content{{}, FileBytes(expected_size)};
    FileBytes& bytes = content.bytes;
    char buffer[1 << 16];
    // A read that reaches the end fails, but it may still have read the last bytes.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        const auto count = static_cast<std::size_t>(stream.gcount());
        if (bytes.size() + count > max_size) {
            return too_large(bytes.size() + count); // it grew while being read
        }
        if (bytes.size() + count > bytes.capacity()) {
            bytes = grown(std::move(bytes),
                          std::min(std::max(bytes.capacity() * 2, bytes.size() + count), max_size));
        }
        std::copy_n(buffer, count, bytes.data() + bytes.size());
        bytes.set_size(bytes.size() + count);
    }
    if (stream.bad()) {
        return failed(FileReadOutcome::read_error, EIO);
    }
    return content;
}

#ifdef _WIN32

namespace {

FileType file_type(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::regular:
        return FileType::regular;
    case std::filesystem::file_type::directory:
        return FileType::directory;
    case std::filesystem::file_type::fifo:
        return FileType::fifo;
    case std::filesystem::file_type::character:
        return FileType::character_device;
    case std::filesystem::file_type::block:
        return FileType::block_device;
    case std::filesystem::file_type::socket:
        return FileType::socket;
    default:
        return FileType::other;
    }
}

} // namespace

FileBuffer read_regular_file_bytes(const std::string& utf8_path, std::size_t max_size) {
    const std::filesystem::path path = path_from_utf8(utf8_path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return failed(FileReadOutcome::missing, ENOENT);
    }
    if (error) {
        return failed(FileReadOutcome::read_error, error.value());
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return not_regular(file_type(status.type()));
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_size) {
        return too_large(size);
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return failed_with(errno == 0 ? EACCES : errno);
    }
    return read_stream_bytes(file, error ? 0 : static_cast<std::size_t>(size), max_size);
}

#else

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

FileType file_type(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileType::regular;
    }
    if (S_ISDIR(mode)) {
        return FileType::directory;
    }
    if (S_ISFIFO(mode)) {
        return FileType::fifo;
    }
    if (S_ISCHR(mode)) {
        return FileType::character_device;
    }
    if (S_ISBLK(mode)) {
        return FileType::block_device;
    }
    if (S_ISSOCK(mode)) {
        return FileType::socket;
    }
    return FileType::other;
}

// Why the open failed. A socket, or a device without its driver, cannot be opened at all; what
// the name leads to then says more than the errno.
FileBuffer open_failure(const std::string& path, int error_number) {
    struct stat status {};
    if (error_number != EACCES && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return not_regular(file_type(status.st_mode));
    }
    return failed_with(error_number);
}

} // namespace

FileBuffer read_regular_file_bytes(const std::string& path, std::size_t max_size) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return open_failure(path, errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return failed_with(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return not_regular(file_type(status.st_mode));
    }
    if (static_cast<std::uint64_t>(status.st_size) > max_size) {
        return too_large(static_cast<std::uint64_t>(status.st_size));
    }
    const auto size_when_opened = static_cast<std::size_t>(status.st_size);
    FileBuffer content{{}, FileBytes(size_when_opened + 1)};
    FileBytes& bytes = content.bytes;
    for (;;) {
        if (bytes.size() == bytes.capacity()) {
            if (bytes.size() > max_size) {
                return too_large(bytes.size()); // it grew while being read
            }
            bytes = grown(std::move(bytes), std::min(bytes.capacity() * 2, max_size + 1));
        }
        const ssize_t count =
            ::read(file.get(), bytes.data() + bytes.size(), bytes.capacity() - bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return failed_with(errno);
        }
        if (count == 0) {
            break;
        }
        bytes.set_size(bytes.size() + static_cast<std::size_t>(count));
        if (bytes.size() == size_when_opened) {
            break; // all of it: one more read would only report the end
        }
    }
    return content;
}

#endif

FileContent read_regular_file(const std::string& path, std::size_t max_size) {
    FileBuffer file = read_regular_file_bytes(path, max_size);
    return {file.status, std::string(file.bytes.view())};
}

} // namespace kestrom
