#include "decoder/ini_syntax.h"

#include "decoder/byte_search.h"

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
    const IniLine parsed = parse_ini_line(text.substr(first, end - first));
    const bool holds_key =
        (parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only) &&
        names_match(parsed.name, key);
    return holds_key ? KeyLine::of(parsed) : KeyLine::other_line();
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
    if (end == text_.size()) {
        next_ = end;
    } else {
        const bool crlf = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
        next_ = end + (crlf ? 2 : 1);
    }
    return true;
}

} // namespace kestrom
