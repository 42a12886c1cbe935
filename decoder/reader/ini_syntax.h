#pragma once

#include "decoder/reader/byte_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrom {

// The decode table's line syntax, shared by the table reader and the table checker so that the
// two can never disagree about what a line means.

enum class LineKind {
    blank,
    comment,        // first non-blank character ";"
    section_header, // first non-blank character "[" and a "]" later on the line
    key_value,      // a line with "="
    key_only,       // any other line: a key without a value, whose read yields the default
};

struct IniLine {
    LineKind kind = LineKind::blank;
    std::string_view name;  // the section name of a header, the key of a key line
    std::string_view value; // the value of a key_value line
};

// What a lookup takes from a line: whether it is a line of the key sought (a key_value or key_only
// line of that name), and its value when it has "=". A key_only line answers a lookup too: it hides
// any later line of its key and reads as missing. Two words, which a lookup returns in registers:
// a value's address and size; no address and size 0 for another line, no address and size 1 for a
// key_only line.
class KeyLine {
public:
    // A line of another key, or none: the lookup goes on.
    static constexpr KeyLine other_line() { return {nullptr, 0}; }
    // A key_only line of the key.
    static constexpr KeyLine without_value() { return {nullptr, key_only_size}; }
    static constexpr KeyLine with_value(std::string_view value) {
        // A value is a view into its line; only a view of nothing has no address.
        return {value.data() != nullptr ? value.data() : "", value.size()};
    }
    static constexpr KeyLine of(const IniLine& line) {
        return line.kind == LineKind::key_value ? with_value(line.value) : without_value();
    }

    constexpr bool holds_key() const { return value_ != nullptr || size_ != 0; }
    constexpr std::optional<std::string_view> value() const {
        return value_ != nullptr ? std::optional<std::string_view>(std::in_place, value_, size_)
                                 : std::nullopt;
    }

private:
    static constexpr std::size_t key_only_size = 1;

    constexpr KeyLine(const char* value, std::size_t size)
        : value_(value)
        , size_(size) {}

    const char* value_; // nullptr when the line has no value
    std::size_t size_;  // without a value: key_only_size for a key_only line of the key, else 0
};

// Classifies one line (without its line break). Names and values are clean_part of their part of
// the line; a value of two or more characters enclosed in one pair of equal quotes (" or ') loses
// that pair.
IniLine parse_ini_line(std::string_view line);

// Trims spaces and tabs at both ends.
inline std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Cuts a text at its first NUL byte, as a zero-terminated text would end there.
inline std::string_view cut_at_nul(std::string_view text) {
    return text.substr(0, find_any<'\0'>(text, 0));
}

// A name or value as the profile reader takes it from its part of the line: trimmed of blanks
// first, then cut at its first NUL, so that blanks before a NUL stay ("abc \0def" is "abc ").
inline std::string_view clean_part(std::string_view part) {
    return cut_at_nul(trim_blanks(part));
}

// A name that a lookup asks for (a section or a key), as it reaches the reader: a zero-terminated
// text, so cut at its first NUL first, then trimmed of blanks ("A \0" asks for "A"). A name that
// a line of the table holds is clean_part of its part: that line's "A \0=x" holds the key "A ",
// which no asked name can be.
inline std::string_view asked_name(std::string_view name) {
    return trim_blanks(cut_at_nul(name));
}

// The one case fold of names: an ASCII capital letter becomes its small letter; every other byte
// stays as it is.
inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters match regardless of case; every other byte only itself. Names are compared in
// every lookup, mostly with names that differ at once or are the same byte for byte.
inline bool names_match(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])) {
            return false;
        }
    }
    return true;
}

// What a line parsed as `parsed` answers a lookup of `key`: it holds the key when it is a key_value
// or key_only line of that name.
inline KeyLine key_line_of(const IniLine& parsed, std::string_view key) {
    const bool holds_key =
        (parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only) &&
        names_match(parsed.name, key);
    return holds_key ? KeyLine::of(parsed) : KeyLine::other_line();
}

// A value of two or more characters enclosed in one pair of equal quotes (" or ') without that
// pair.
inline std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// parse_line_of_key of a line that parse_ini_line has to take whole; `after` is where the blanks
// after the key end.
KeyLine parse_line_of_key_whole(std::string_view text, std::size_t first, std::size_t after,
                                std::string_view key);

// What parse_ini_line makes of the line whose first byte after its blanks stands at `first` in
// `text`, a line that begins there with `key` (not empty, its own clean_part, ending in no blank,
// holding no line break) as names_match compares it: whether it is a key_value or key_only line of
// that name, and its value. A usual key line takes one search for the end of its value: a lookup
// compares the lines that begin like its key with the key, and parses only the one it finds.
// It equals key_line_of(parse_ini_line(line), key) of that line; inline, so that a lookup keeps the
// parts of the line in registers.
inline KeyLine parse_line_of_key(std::string_view text, std::size_t first, std::string_view key) {
    // The key, blanks, then "=" or the line's end: a key line of that name, whose value runs to the
    // line's end. Every other line goes to parse_ini_line: one that the key makes a comment (";"),
    // a header ("[") or a line whose key ends at an "=" inside the asked one, and one whose key or
    // value a NUL ends.
    const char* const bytes = text.data();
    std::size_t after = first + key.size();
    while (after < text.size() && is_blank(bytes[after])) {
        ++after;
    }
    const char next = after < text.size() ? bytes[after] : '\n';
    const bool key_makes_other_line =
        key.front() == ';' || key.front() == '[' || find_any<'='>(key, 0) != key.size();
    if (key_makes_other_line || next == '\0') {
        return parse_line_of_key_whole(text, first, after, key);
    }
    if (next == '\r' || next == '\n') {
        return KeyLine::without_value();
    }
    if (next != '=') {
        return KeyLine::other_line(); // the name goes on: another key
    }
    const std::size_t value_begin = after + 1;
    const std::size_t value_end = find_any<'\r', '\n', '\0'>(text, value_begin);
    if (value_end < text.size() && bytes[value_end] == '\0') {
        return parse_line_of_key_whole(text, first, after, key);
    }
    return KeyLine::with_value(
        unquote(trim_blanks({bytes + value_begin, value_end - value_begin})));
}

// Iterates over the lines of a text. A line ends at CRLF, LF or a lone CR; the last line may lack
// a line break.
class LineCursor {
public:
    explicit LineCursor(std::string_view text, std::size_t begin = 0);

    // The next line, or false at the end of the text.
    bool next(std::string_view& line);
    // Where the line returned last began, as an offset into the text.
    std::size_t line_begin() const { return line_begin_; }
    // Where the next line begins.
    std::size_t position() const { return next_; }
    // Moves on to the line that begins at `begin`, at or after position().
    void skip_to(std::size_t begin) { next_ = begin; }

private:
    std::string_view text_;
    std::size_t next_;
    std::size_t line_begin_ = 0;
};

} // namespace kestrom
