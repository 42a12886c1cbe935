#include "decoder/ini_syntax.h"

#include "decoder/byte_search.h"

#include <algorithm>

namespace kestrom {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view clean_part(std::string_view part) {
    return trim_blanks(cut_at_nul(part));
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view cut_at_nul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool names_match(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii_lower(x) == ascii_lower(y);
           });
}

bool may_hold_key(std::string_view line, std::string_view key) {
    std::size_t first = 0;
    while (first < line.size() && is_blank(line[first])) {
        ++first;
    }
    return line.size() - first >= key.size() && names_match(line.substr(first, key.size()), key);
}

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
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {LineKind::key_only, clean_part(line), {}};
    }
    return {LineKind::key_value, clean_part(line.substr(0, equals)),
            unquote(clean_part(line.substr(equals + 1)))};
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
