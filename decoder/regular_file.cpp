#include "decoder/regular_file.h"

#include <algorithm>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrom {
namespace {

// The same bytes in a buffer of `capacity`, for a file that grew while it was read.
FileBytes grown(FileBytes bytes, std::size_t capacity) {
    FileBytes larger(capacity);
    std::copy_n(bytes.data(), bytes.size(), larger.data());
    larger.set_size(bytes.size());
    return larger;
}

} // namespace

#ifdef _WIN32

std::optional<FileBytes> read_regular_file_bytes(const std::string& path, std::size_t max_size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_size) {
        throw FileTooLargeError(size);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    FileBytes content(error ? 0 : static_cast<std::size_t>(size));
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        const auto count = static_cast<std::size_t>(file.gcount());
        if (content.size() + count > max_size) {
            throw FileTooLargeError(content.size() + count); // it grew while being read
        }
        if (content.size() + count > content.capacity()) {
            content = grown(
                std::move(content),
                std::min(std::max(content.capacity() * 2, content.size() + count), max_size + 1));
        }
        std::copy_n(buffer, count, content.data() + content.size());
        content.set_size(content.size() + count);
    }
    return content;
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

} // namespace

std::optional<FileBytes> read_regular_file_bytes(const std::string& path, std::size_t max_size) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(status.st_size) > max_size) {
        throw FileTooLargeError(static_cast<std::uint64_t>(status.st_size));
    }
    const auto size_when_opened = static_cast<std::size_t>(status.st_size);
    FileBytes content(size_when_opened + 1);
    for (;;) {
        if (content.size() == content.capacity()) {
            if (content.size() > max_size) {
                throw FileTooLargeError(content.size()); // it grew while being read
            }
            content = grown(std::move(content), std::min(content.capacity() * 2, max_size + 1));
        }
        const ssize_t count = ::read(file.get(), content.data() + content.size(),
                                     content.capacity() - content.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        content.set_size(content.size() + static_cast<std::size_t>(count));
        if (content.size() == size_when_opened) {
            break; // all of it: one more read would only report the end
        }
    }
    return content;
}

#endif

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_size) {
    auto bytes = read_regular_file_bytes(path, max_size);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->view());
}

} // namespace kestrom
