#include "decoder/reader/ini_syntax.h"

#include "decoder/reader/byte_search.h"

namespace kestrom {
IniLine parse_ini_line(std::string_view line) {
    const std::string_view trimmed = trim_blanks(line);
    if (trimmed.empty()) {
        return {LineKind::blank, {}, {}};
    }
    if (trimmed.front() == ';') {
        return {LineKind::comment, {}, {}};
    }
    if (trimmed.front() == '[') {
        const auto close = trimmed.rfind(']');
        if (close != std::string_view::npos) {
            return {LineKind::section_header, clean_part(trimmed.substr(1, close - 1)), {}};
        }
    }
    // The "=" of a key line stands after a short key: a plain loop finds it sooner than memchr.
    std::size_t equals = 0;
    while (equals < line.size() && line[equals] != '=') {
        ++equals;
    }
    if (equals == line.size()) {
        return {LineKind::key_only, clean_part(line), {}};
    }
    return {LineKind::key_value, clean_part(line.substr(0, equals)),
            unquote(clean_part(line.substr(equals + 1)))};
}

KeyLine parse_line_of_key_whole(std::string_view text, std::size_t first, std::size_t after,
                                std::string_view key) {
    const std::size_t end = find_line_break(text, after);
    return key_line_of(parse_ini_line(text.substr(first, end - first)), key);
}

LineCursor::LineCursor(std::string_view text, std::size_t begin)
    : text_(text)
    , next_(begin) {}

bool LineCursor::next(std::string_view& line) {
    if (next_ >= text_.size()) {
        return false;
    }
    line_begin_ = next_;
    const std::size_t end = find_line_break(text_, next_);
    line = text_.substr(next_, end - next_);
    next_ = next_line_begin(text_, end);
    return true;
}

} // namespace kestrom
