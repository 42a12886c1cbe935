#include "cli/checked_output.h"

#include "cli/visible_text.h"

namespace kestrom::cli {

void CheckedOutput::append(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= piece_size) {
        flush();
    }
}

void CheckedOutput::flush() {
    if (pending_.empty()) {
        return;
    }
    const bool written = raw_ ? write_bytes(StandardStream::output, pending_)
                              : write_text(StandardStream::output, pending_);
    pending_.clear();
    if (!written) {
        throw OutputFailed{};
    }
}

void report_error(std::string_view utf8_message) {
    write_text(StandardStream::error, "kestrom-decode: " + visible_text(utf8_message) + "\n");
}

} // namespace kestrom::cli
