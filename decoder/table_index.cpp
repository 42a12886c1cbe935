#include "decoder/table_index.h"

#include "decoder/byte_search.h"
#include "decoder/table_keys.h"
#include "decoder/vin_check.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace kestrom {
namespace {

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// FNV-1a over the name in ASCII lower case, so that names that match hash alike.
std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(ascii_lower(c))) * 16777619u;
    }
    return hash;
}

std::string_view asked_name(std::string_view name) {
    return trim_blanks(cut_at_nul(name));
}

// "sekcja_" and a number from 1 to max_section_count written as the check writes it: decimal,
// no sign, no leading zero.
bool is_checked_numbered_section(std::string_view name) {
    if (name.size() <= table_keys::section_prefix.size() ||
        !names_match(name.substr(0, table_keys::section_prefix.size()),
                     table_keys::section_prefix)) {
        return false;
    }
    const std::string_view digits = name.substr(table_keys::section_prefix.size());
    if (digits.front() == '0' || digits.size() > 9) {
        return false;
    }
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    return number <= max_section_count;
}

bool is_kept(std::string_view name, KeptSections kept) {
    return kept == KeptSections::every_section || names_match(name, table_keys::main_section) ||
           is_checked_numbered_section(name);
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

// Where the line after the one whose break stands at `line_break` begins.
std::size_t next_line_begin(std::string_view text, std::size_t line_break) {
    if (line_break == text.size()) {
        return line_break;
    }
    const bool crlf =
        text[line_break] == '\r' && line_break + 1 < text.size() && text[line_break + 1] == '\n';
    return line_break + (crlf ? 2 : 1);
}

} // namespace

// A header starts with "[", which is rare elsewhere; searching for it skips the key lines without
// looking at them line by line. A "[" first on its line is a header when a "]" follows on that
// line, which one search for "]" or a line break tells.
TableIndex::TableIndex(std::string_view text, KeptSections kept)
    : text_(text)
    , kept_(kept)
    , slots_(16, 0) {
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("decode table text too large to index");
    }
    std::size_t from = 0;
    while (from < text_.size()) {
        const void* found = std::memchr(text_.data() + from, '[', text_.size() - from);
        if (found == nullptr) {
            break;
        }
        const auto bracket =
            static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
        const std::optional<std::size_t> line_begin = header_line_begin(text_, bracket);
        if (!line_begin) {
            from = bracket + 1;
            continue;
        }
        const std::size_t stop = find_any<']', '\r', '\n'>(text_, bracket + 1);
        if (stop == text_.size() || text_[stop] != ']') {
            from = next_line_begin(text_, stop);
            continue;
        }
        const std::size_t line_break = find_line_break(text_, stop);
        const IniLine header = parse_ini_line(text_.substr(*line_begin, line_break - *line_begin));
        from = next_line_begin(text_, line_break);
        add_header(header.name, *line_begin, from);
    }
}

void TableIndex::add_header(std::string_view name, std::size_t header_begin,
                            std::size_t body_begin) {
    if (open_section_ != nullptr) {
        open_section_->body_end = static_cast<std::uint32_t>(header_begin);
        open_section_ = nullptr;
    }
    // A later section of the same name is never searched, but it still ends the one before.
    if (!is_kept(name, kept_)) {
        return;
    }
    const std::uint32_t hash = name_hash(name);
    std::size_t slot = probe(name, hash);
    if (slots_[slot] != 0) {
        return;
    }
    if ((sections_.size() + 1) * 2 > slots_.size()) {
        grow();
        slot = probe(name, hash);
    }
    sections_.push_back({hash, static_cast<std::uint32_t>(name.data() - text_.data()),
                         static_cast<std::uint32_t>(name.size()),
                         static_cast<std::uint32_t>(body_begin),
                         static_cast<std::uint32_t>(text_.size())});
    slots_[slot] = static_cast<std::uint32_t>(sections_.size());
    open_section_ = &sections_.back();
}

std::size_t TableIndex::probe(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            return slot;
        }
        const Section& section = sections_[slots_[slot] - 1];
        if (section.hash == hash &&
            names_match(text_.substr(section.name_begin, section.name_size), name)) {
            return slot;
        }
    }
}

void TableIndex::grow() {
    std::vector<std::uint32_t> larger(slots_.size() * 2, 0);
    const std::size_t mask = larger.size() - 1;
    for (std::uint32_t index = 0; index < sections_.size(); ++index) {
        std::size_t slot = sections_[index].hash & mask;
        while (larger[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        larger[slot] = index + 1;
    }
    slots_ = std::move(larger);
}

std::optional<TableIndex::SectionBody> TableIndex::find_section(std::string_view section) const {
    const std::string_view name = asked_name(section);
    const std::size_t slot = probe(name, name_hash(name));
    if (slots_[slot] == 0) {
        return std::nullopt;
    }
    const Section& found = sections_[slots_[slot] - 1];
    return SectionBody{found.body_begin, found.body_end};
}

std::optional<TableIndex::KeyLine> TableIndex::find_key(SectionBody body,
                                                        std::string_view key) const {
    const std::string_view wanted = asked_name(key);
    LineCursor cursor(text_.substr(0, body.end), body.begin);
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

std::optional<std::string_view> value_of(const std::optional<TableIndex::KeyLine>& found) {
    if (!found || found->line.kind != LineKind::key_value) {
        return std::nullopt;
    }
    return found->line.value;
}

} // namespace kestrom
