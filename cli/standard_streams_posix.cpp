#include "cli/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace kestrom::cli {
namespace {

int descriptor_of(StandardStream stream) {
    return stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO;
}

} // namespace

void prepare_standard_streams() {
    // A reader that has gone away then makes write() fail with EPIPE, which the program reports
    // and stops at, instead of being killed without a word.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    if (argc < 1) {
        return {};
    }
    return {argv + 1, argv + argc};
}

bool write_text(StandardStream stream, std::string_view utf8) {
    return write_bytes(stream, utf8);
}

bool write_bytes(StandardStream stream, std::string_view bytes) {
    const int descriptor = descriptor_of(stream);
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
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

bool is_terminal(StandardStream stream) {
    return ::isatty(descriptor_of(stream)) == 1;
}

std::optional<std::size_t> read_standard_input(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

} // namespace kestrom::cli
