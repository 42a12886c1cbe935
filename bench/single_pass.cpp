#include "bench/single_pass.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrom::bench {

std::size_t count_line_feeds(const char* path, std::unique_ptr<char[]>& content,
                             std::size_t& capacity) {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0) {
        std::abort();
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (capacity < size) {
        content = std::make_unique_for_overwrite<char[]>(size);
        capacity = size;
    }
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t count = ::read(file, content.get() + filled, size - filled);
        if (count <= 0) {
            std::abort();
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(file);

    std::size_t line_feeds = 0;
    const char* const end = content.get() + size;
    for (const char* p = content.get();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         ++p) {
        ++line_feeds;
    }
    return line_feeds;
}

} // namespace kestrom::bench
