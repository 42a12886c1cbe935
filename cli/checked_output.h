#pragma once

#include "cli/standard_streams.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrom::cli {

// Standard output could not take what was written to it: a full disk, a closed pipe, a device
// error. Nothing more should be written there.
class OutputFailed {};

// Collects what goes to standard output and writes it in pieces, so that a long batch costs few
// system calls; every write is checked, and the first one that fails throws OutputFailed.
class CheckedOutput {
public:
    // `raw`: bytes pass as they are; otherwise the text is UTF-8 (see write_text).
    explicit CheckedOutput(bool raw)
        : raw_(raw) {}

    void append(std::string_view text);
    // Writes what has been collected; after it, everything appended so far has been written.
    void flush();

private:
    static constexpr std::size_t piece_size = 64 * 1024;

    bool raw_;
    std::string pending_;
};

// One line on standard error, "kestrom-decode: " and the message, its control characters made
// visible. A failure to write there is nothing that could still be reported.
void report_error(std::string_view utf8_message);

} // namespace kestrom::cli
