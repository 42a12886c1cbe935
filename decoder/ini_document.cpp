#include "decoder/ini_document.h"

#include "decoder/ini_syntax.h"

#include <algorithm>

namespace kestrom {
namespace {

std::string lower_case_key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return key;
}

std::string_view asked_name(std::string_view name) {
    return trim_blanks(cut_at_nul(name));
}

// Where the line of the "[" at `bracket` begins, when only blanks stand before it on that line:
// the only place where a section header can start.
std::optional<std::size_t> header_line_begin(std::string_view text, std::size_t bracket) {
    std::size_t begin = bracket;
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) {
        --begin;
    }
    if (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r') {
        return std::nullopt;
    }
    return begin;
}

} // namespace

// A header starts with "[", which is rare elsewhere; searching for it skips the key lines, the
// bulk of a table, without looking at them line by line.
IniDocument::IniDocument(std::string text)
    : text_(std::move(text)) {
    LineCursor cursor(text_);
    SectionBody* open_section = nullptr;
    for (std::size_t bracket = text_.find('['); bracket != std::string::npos;
         bracket = text_.find('[', bracket + 1)) {
        const std::optional<std::size_t> line_begin = header_line_begin(text_, bracket);
        if (!line_begin) {
            continue;
        }
        cursor.skip_to(*line_begin);
        std::string_view line;
        cursor.next(line);
        const IniLine parsed = parse_ini_line(line);
        if (parsed.kind != LineKind::section_header) {
            continue;
        }
        if (open_section != nullptr) {
            open_section->end = *line_begin;
        }
        const SectionBody body{cursor.position(), text_.size()};
        const auto [entry, inserted] =
            first_section_by_name_.try_emplace(lower_case_key(parsed.name), body);
        // A later section of the same name is never searched, but it still ends the one before.
        open_section = inserted ? &entry->second : nullptr;
    }
}

std::optional<IniDocument::SectionBody> IniDocument::find_section(std::string_view section) const {
    const auto found = first_section_by_name_.find(lower_case_key(asked_name(section)));
    if (found == first_section_by_name_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<IniDocument::KeyLine> IniDocument::find_key(std::string_view section,
                                                          std::string_view key) const {
    const auto body = find_section(section);
    if (!body) {
        return std::nullopt;
    }
    const std::string_view wanted = asked_name(key);
    LineCursor cursor(std::string_view(text_).substr(0, body->end), body->begin);
    std::string_view line;
    while (cursor.next(line)) {
        if (!may_hold_key(line, wanted)) {
            continue;
        }
        const IniLine parsed = parse_ini_line(line);
        if ((parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only) &&
            names_match(parsed.name, wanted)) {
            return KeyLine{cursor.line_begin(), parsed};
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> IniDocument::find_value(std::string_view section,
                                                        std::string_view key) const {
    const auto found = find_key(section, key);
    if (!found || found->line.kind != LineKind::key_value) {
        return std::nullopt;
    }
    return found->line.value;
}

} // namespace kestrom
