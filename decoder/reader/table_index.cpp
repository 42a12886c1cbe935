#include "decoder/reader/table_index.h"

#include "decoder/reader/byte_search.h"
#include "decoder/reader/line_starts.h"
#include "decoder/reader/section_headers.h"
#include "decoder/reader/table_keys.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kestrom {
namespace {

// The line whose first byte after its blanks stands at `first` in `text` as the answer to a lookup
// of `wanted` (as is_searchable takes it), when it is that key's line.
KeyLine key_line_at(std::string_view text, std::size_t first, std::string_view wanted) {
    if (text.size() - first < wanted.size() ||
        !names_match({text.data() + first, wanted.size()}, wanted)) {
        return KeyLine::other_line();
    }
    return parse_line_of_key(text, first, wanted);
}

// The first line that `walk(found)` hands to found(first, key_line), where the walk stops; a line
// of another key when it hands none.
template <typename Walk> KeyLine first_key_line(Walk walk) {
    KeyLine first = KeyLine::other_line();
    walk([&first](std::size_t, KeyLine line) {
        first = line;
        return true;
    });
    return first;
}

// The number of a section that the check asks for by number: from 1 to max_section_count.
std::optional<std::int32_t> checked_section_number(std::string_view name) {
    const std::optional<std::int64_t> number = table_keys::section_number(name);
    if (!number || *number > max_section_count) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

} // namespace

TableIndex::TableIndex(std::string_view text)
    : text_(text) {
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("decode table text too large to index");
    }
    section_headers::for_each(text_, [this](const section_headers::Header& header) {
        add_header(header.name, header.line_begin, header.body_begin);
    });
}

void TableIndex::add_header(std::string_view name, std::size_t header_begin,
                            std::size_t body_begin) {
    if (open_body_ != nullptr) {
        open_body_->end = static_cast<std::uint32_t>(header_begin);
        open_body_ = nullptr;
    }
    // A later section of the same name is never searched, but it still ends the one before.
    SectionBody* const body = new_body(name);
    if (body != nullptr) {
        *body = {static_cast<std::uint32_t>(body_begin), static_cast<std::uint32_t>(text_.size())};
        open_body_ = body;
    }
}

TableIndex::SectionBody* TableIndex::new_body(std::string_view name) {
    if (const std::optional<std::int32_t> number = checked_section_number(name)) {
        return add_numbered(*number);
    }
    if (names_match(name, table_keys::main_section) && main_.begin == 0) {
        return &main_;
    }
    return nullptr;
}

TableIndex::SectionBody* TableIndex::add_numbered(std::int32_t number) {
    const auto at = static_cast<std::size_t>(number);
    if (at >= numbered_.size()) {
        // Sections come mostly in the order of their numbers: room for as many again as there
        // are, and for the sections of a usual table at once, so that they are not moved for
        // each one.
        constexpr std::size_t usual_sections = 32;
        numbered_.resize(std::max({at + 1, 2 * numbered_.size(), usual_sections}));
    }
    return numbered_[at].begin == 0 ? &numbered_[at] : nullptr;
}

const TableIndex::SectionBody* TableIndex::find_section(std::string_view section) const {
    const std::string_view name = asked_name(section);
    if (const std::optional<std::int32_t> number = checked_section_number(name)) {
        return find_numbered_section(*number);
    }
    return names_match(name, table_keys::main_section) && main_.begin != 0 ? &main_ : nullptr;
}

// A line can hold a key only where its first byte, after any blanks, is the key's first one in
// either case; the search looks at no other line.
template <typename FoundAt>
void TableIndex::find_key_lines(SectionBody body, SoughtFirstBytes sought, FoundAt found_at) const {
    const std::string_view text = text_.substr(0, body.end);
    LineStarts candidates(text_, body.begin, body.end, sought);
    for (std::size_t first = candidates.next(); first < body.end; first = candidates.next()) {
        if (found_at(text, first)) {
            return;
        }
    }
}

// An asked name that a lookup can find by the lines that begin like it: one that is not empty
// (the empty key is held by a line of its own kind, which may begin with anything) and holds no
// line break (which no line holds). As asked_name gives it, it ends in no blank.
bool TableIndex::is_searchable(std::string_view wanted) {
    return !wanted.empty() && find_line_break(wanted, 0) == wanted.size();
}

template <typename Found>
void TableIndex::for_each_key_line(SectionBody body, std::string_view key, Found found) const {
    const std::string_view wanted = asked_name(key);
    if (wanted.empty()) {
        for_each_empty_key_line(body, found);
    } else if (is_searchable(wanted)) {
        // No line holds a line break.
        for_each_searchable_key_line(body, wanted, found);
    }
}

template <typename Found>
void TableIndex::for_each_searchable_key_line(SectionBody body, std::string_view wanted,
                                              Found found) const {
    find_key_lines(body, SoughtFirstBytes::of_key(wanted),
                   [&](std::string_view text, std::size_t first) {
                       const KeyLine line = key_line_at(text, first, wanted);
                       return line.holds_key() && found(first, line);
                   });
}

// The empty key is held only by a line whose key part is blanks, which "=" follows, or ends at a
// NUL that stands first after them; each such line is parsed whole.
template <typename Found>
void TableIndex::for_each_empty_key_line(SectionBody body, Found found) const {
    find_key_lines(
        body, SoughtFirstBytes::of_empty_key(), [&](std::string_view text, std::size_t first) {
            const std::size_t end = find_line_break(text, first);
            const KeyLine line = key_line_of(parse_ini_line(text.substr(first, end - first)), {});
            return line.holds_key() && found(first, line);
        });
}

KeyLine TableIndex::find_key(SectionBody body, std::string_view key) const {
    return first_key_line([&](auto found) { for_each_key_line(body, key, found); });
}

std::vector<TableIndex::KeyLineAt> TableIndex::find_all_key_lines(SectionBody body,
                                                                  std::string_view key) const {
    std::vector<KeyLineAt> lines;
    for_each_key_line(body, key, [&lines](std::size_t first, KeyLine line) {
        lines.push_back({first, line});
        return false;
    });
    return lines;
}

KeyLine TableIndex::find_searchable_key(SectionBody body, std::string_view wanted) const {
    return first_key_line([&](auto found) { for_each_searchable_key_line(body, wanted, found); });
}

TableIndex::FirstLinesWalk TableIndex::find_two_keys(SectionBody body,
                                                     const TwoKeys& wanted) const {
    FirstLinesWalk walk(*this, body);
    std::array<KeyLine, 2>& found = walk.keys_;
    FirstLines& looked_at = walk.looked_at_;
    const auto found_at = [&](std::string_view text, std::size_t first) {
        for (std::size_t key = 0; key < 2; ++key) {
            if (!found[key].holds_key()) {
                found[key] = key_line_at(text, first, wanted[key]);
            }
        }
        return found[0].holds_key() && found[1].holds_key();
    };
    const SoughtFirstBytes sought = SoughtFirstBytes::of_keys(wanted[0], wanted[1]);
    find_in_first_lines(body, sought, found_at, looked_at);
    if (!looked_at.all_looked_at) {
        find_key_lines({looked_at.rest, body.end}, sought, found_at);
    }
    return walk;
}

KeyLine TableIndex::FirstLinesWalk::find_key(std::string_view key) const {
    return index_->find_key_after(body_, looked_at_, key);
}

// The check's two keys stand mostly on a section's first lines, after a comment at most, which are
// looked at one by one: that costs less than setting up the search by blocks of 64 bytes for them.
template <typename FoundAt>
void TableIndex::find_in_first_lines(SectionBody body, SoughtFirstBytes sought, FoundAt found_at,
                                     FirstLines& looked_at) const {
    const std::string_view text = text_.substr(0, body.end);
    looked_at.count = 0;
    looked_at.all_looked_at = true;
    std::size_t line = body.begin;
    while (line < body.end) {
        if (looked_at.count == FirstLines::most) {
            looked_at.all_looked_at = false;
            break;
        }
        std::size_t first = line;
        while (first < body.end && is_blank(text[first])) {
            ++first;
        }
        if (first == body.end) {
            line = body.end;
            break;
        }
        looked_at.firsts[static_cast<std::size_t>(looked_at.count++)] =
            static_cast<std::uint32_t>(first);
        line = next_line_begin(text, find_line_break(text, first));
        if (sought.holds(text[first]) && found_at(text, first)) {
            break;
        }
    }
    looked_at.rest = static_cast<std::uint32_t>(line);
}

KeyLine TableIndex::find_key_after(SectionBody body, const FirstLines& looked_at,
                                   std::string_view key) const {
    const std::string_view wanted = asked_name(key);
    if (!looked_at.all_looked_at || !is_searchable(wanted)) {
        return find_key(body, key);
    }
    const std::string_view text = text_.substr(0, body.end);
    const SoughtFirstBytes sought = SoughtFirstBytes::of_key(wanted);
    for (int line = 0; line < looked_at.count; ++line) {
        const std::size_t first = looked_at.firsts[static_cast<std::size_t>(line)];
        if (sought.holds(text[first])) {
            if (const KeyLine found = key_line_at(text, first, wanted); found.holds_key()) {
                return found;
            }
        }
    }
    return find_searchable_key({looked_at.rest, body.end}, wanted);
}

} // namespace kestrom
