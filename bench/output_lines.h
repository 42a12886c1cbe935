#pragma once

#include "decoder/vin_check/vin_check.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrom::bench {

// Takes a check's result lines as kestrom-decode and the window do: each line appended to one
// text, followed by a line feed.
class OutputLines final : public LineReceiver {
public:
    void clear() override {
        text.clear();
        count = 0;
    }
    void append_line(std::string_view line) override {
        text += line;
        text += '\n';
        ++count;
    }

    // The first line, the header.
    std::string_view header() const { return std::string_view(text).substr(0, text.find('\n')); }

    std::string text;
    std::size_t count = 0;
};

} // namespace kestrom::bench
