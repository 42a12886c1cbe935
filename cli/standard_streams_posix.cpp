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

} // namespace kestrom::cli
