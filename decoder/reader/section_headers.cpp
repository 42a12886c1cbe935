#include "decoder/reader/section_headers.h"

#include "decoder/reader/ini_syntax.h"

namespace kestrom::section_headers {

// The name is parse_ini_line(line).name of the header line, and nothing when the line is no
// header. Mostly the first "]" ends the line and no NUL stands before it: then the name is
// clean_part of what stands between the brackets, trim_blanks alone, told without a parse of the
// line.
HeaderLine header_at(std::string_view text, std::size_t line_begin, std::size_t bracket) {
    const std::size_t stop = find_any<']', '\r', '\n', '\0'>(text, bracket + 1);
    if (stop < text.size() && text[stop] == ']') {
        const std::size_t after = stop + 1;
        if (after == text.size() || text[after] == '\n' || text[after] == '\r') {
            return {trim_blanks(text.substr(bracket + 1, stop - bracket - 1)), after};
        }
    }
    const std::size_t close =
        stop < text.size() && text[stop] == '\0' ? find_any<']', '\r', '\n'>(text, stop) : stop;
    if (close == text.size() || text[close] != ']') {
        return {std::nullopt, close};
    }
    const std::size_t end = find_line_break(text, close);
    return {parse_ini_line(text.substr(line_begin, end - line_begin)).name, end};
}

} // namespace kestrom::section_headers
