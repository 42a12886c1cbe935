#include "cli/descriptor_writes.h"
#include "cli/standard_streams.h"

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
    return write_all(descriptor_of(stream), bytes, ::write);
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
