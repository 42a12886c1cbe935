#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace kestrom::cli {

// Writes all of `bytes` to `descriptor` through `write` (::write, or a stand-in of the same
// shape): a write that a signal interrupted (EINTR) is tried again; one that fails otherwise, or
// writes nothing, ends it with false.
template <typename Write> bool write_all(int descriptor, std::string_view bytes, Write write) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace kestrom::cli
