#pragma once

#include "decoder/reader/byte_search.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrom::section_headers {

// The section headers of a table's text, in the order in which they stand, found by a search for
// "[" that passes over the key lines, the bulk of a table, without looking at them one by one. A
// "[" first on its line after blanks opens a header when a "]" follows on that line.

struct Header {
    std::string_view name;  // parse_ini_line(line).name of the header's line
    std::size_t line_begin; // where the header's line begins
    std::size_t body_begin; // where the line after it begins
};

// Where the line of the "[" at `bracket` begins, when only blanks stand before it on that line: the
// only place where a section header can start.
inline std::optional<std::size_t> line_begin_of(std::string_view text, std::size_t bracket) {
    std::size_t begin = bracket;
    while (begin > 0 && is_blank(text[begin - 1])) {
        --begin;
    }
    if (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r') {
        return std::nullopt;
    }
    return begin;
}

// A line where "[" stands first after blanks: its section's name when it is a header, and where
// it ends.
struct HeaderLine {
    std::optional<std::string_view> name;
    std::size_t end;
};
HeaderLine header_at(std::string_view text, std::size_t line_begin, std::size_t bracket);

// Calls found(header) for each header of `text`. Inline, so that the index's pass over the headers
// is one loop.
template <typename Found> void for_each(std::string_view text, Found found) {
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t bracket = find_byte(text, from, '[');
        if (bracket == text.size()) {
            return;
        }
        const std::optional<std::size_t> line_begin = line_begin_of(text, bracket);
        if (!line_begin) {
            from = bracket + 1;
            continue;
        }
        const HeaderLine header = header_at(text, *line_begin, bracket);
        from = next_line_begin(text, header.end);
        if (header.name) {
            found(Header{*header.name, *line_begin, from});
        }
    }
}

} // namespace kestrom::section_headers
