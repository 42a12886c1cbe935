#pragma once

#include "decoder/vin_check/vin_check.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::test {

// A receiver of result lines that keeps what the check did to it, in order: `cleared` for an
// emptying, else the appended line. The one such receiver of the tests, the fuzz targets and the
// benchmarks.
class RecordingReceiver final : public LineReceiver {
public:
    static constexpr const char* cleared = "<clear>";

    void clear() override { events.emplace_back(cleared); }
    void append_line(std::string_view line) override { events.emplace_back(line); }

    // The lines after the last emptying, as the result memo holds them.
    std::vector<std::string> shown_lines() const {
        const auto last_clear = std::find(events.rbegin(), events.rend(), cleared);
        return {last_clear.base(), events.end()};
    }

    std::vector<std::string> events;
};

} // namespace kestrom::test
