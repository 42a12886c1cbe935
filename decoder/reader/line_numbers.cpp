#include "decoder/reader/line_numbers.h"

#include "decoder/reader/ini_syntax.h"

#include <algorithm>

namespace kestrom {

LineNumbers::LineNumbers(std::string_view text) {
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        line_begins_.push_back(cursor.line_begin());
    }
}

// The line is the last one that begins at or before the offset; an offset past the last line's
// start stays on that line.
std::uint32_t LineNumbers::line_of(std::size_t offset) const {
    const auto after = std::upper_bound(line_begins_.begin(), line_begins_.end(), offset);
    return static_cast<std::uint32_t>(std::max<std::ptrdiff_t>(after - line_begins_.begin(), 1));
}

} // namespace kestrom
