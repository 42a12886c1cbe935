#include "decoder/regular_file.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrom {

#ifdef _WIN32

namespace {

// A std::string path would be taken in the ANSI code page, which lacks most Polish letters;
// the core's file names are UTF-8.
std::filesystem::path path_from_utf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

std::optional<std::string> read_regular_file(const std::string& utf8_path, std::size_t max_size) {
    const std::filesystem::path path = path_from_utf8(utf8_path);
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
    std::string content;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (content.size() > max_size) {
            throw FileTooLargeError(content.size()); // it grew while being read
        }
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

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_size) {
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
    std::string content;
    content.resize(size_when_opened + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (filled > max_size) {
                throw FileTooLargeError(filled); // it grew while being read
            }
            content.resize(std::min(content.size() * 2, max_size + 1));
        }
        const ssize_t count = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
        if (filled == size_when_opened) {
            break; // all of it: one more read would only report the end
        }
    }
    content.resize(filled);
    return content;
}

#endif

} // namespace kestrom
