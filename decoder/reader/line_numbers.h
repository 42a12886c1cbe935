#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrom {

// The line numbers of a text, counted from 1 as a text editor shows them: the lines of LineCursor,
// which end at CR LF, LF or a lone CR, the lines by which the table checker numbers its findings.
class LineNumbers {
public:
    // One pass over the text, which keeps where each line begins.
    explicit LineNumbers(std::string_view text);

    // The number of the line that holds the byte at `offset`; a line break belongs to the line
    // that it ends.
    std::uint32_t line_of(std::size_t offset) const;

private:
    std::vector<std::size_t> line_begins_;
};

} // namespace kestrom
