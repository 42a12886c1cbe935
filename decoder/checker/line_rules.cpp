#include "decoder/checker/line_rules.h"

#include "decoder/checker/finding_text.h"
#include "decoder/reader/byte_search.h"
#include "decoder/reader/table_keys.h"
#include "decoder/reader/table_reader.h"

#include <algorithm>
#include <array>

namespace kestrom {
namespace {

using Line = LineRules::Line;
using Role = LineRules::Role;

bool is_key(const IniLine& parsed) {
    return parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only;
}

// A key line that the check may read: in [main] or a numbered section, and the first of its key.
bool is_first_read_key(const Line& line) {
    return line.parsed.kind == LineKind::key_value && !line.key.earlier_key &&
           (line.role == Role::main || line.role == Role::numbered);
}

void nul_byte(const Line& line, FindingSink& sink) {
    if (line.parsed.kind != LineKind::comment && find_any<'\0'>(line.text, 0) != line.text.size()) {
        sink.add_made(FindingKind::nul_byte, line.number, FindingSeverity::warning,
                      [&] { return "bajt NUL: nazwa lub wartość kończy się w tym miejscu"; });
    }
}

void repeated_section(const Line& line, FindingSink& sink) {
    if (line.header.earlier_header) {
        sink.add_made(FindingKind::repeated_section, line.number, FindingSeverity::warning, [&] {
            return "sekcja " + bracketed(line.parsed.name) +
                   " powtórzona: czytana jest tylko pierwsza, z wiersza " +
                   std::to_string(*line.header.earlier_header);
        });
    }
}

std::string read_sections_note(std::int32_t count) {
    if (count < 1) {
        return "czytana jest tylko [main]";
    }
    return "czytane są [main] i [sekcja_1]" +
           (count > 1 ? "…[sekcja_" + std::to_string(count) + "]" : std::string());
}

void unread_section(const Line& line, FindingSink& sink) {
    if (line.header.unread_header) {
        sink.add_made(FindingKind::unread_section, line.number, FindingSeverity::warning, [&] {
            return "sekcja " + bracketed(line.parsed.name) + " nie jest czytana (" +
                   read_sections_note(line.section_count) + ")";
        });
    }
}

void line_without_equals(const Line& line, FindingSink& sink) {
    if (line.parsed.kind != LineKind::key_only) {
        return;
    }
    if (trim_blanks(line.text).starts_with('[')) {
        sink.add_made(FindingKind::line_without_equals, line.number, FindingSeverity::error, [&] {
            return "wiersz zaczyna się od „[”, ale nie ma „]”: nie otwiera sekcji, a jako klucz "
                   "bez „=” daje wartość domyślną";
        });
        return;
    }
    sink.add_made(FindingKind::line_without_equals, line.number, FindingSeverity::error, [&] {
        return "wiersz nie jest nagłówkiem, kluczem, komentarzem ani pustym wierszem: bez „=” "
               "klucz " +
               quoted(line.parsed.name) + " daje wartość domyślną";
    });
}

void long_value(const Line& line, FindingSink& sink) {
    if (line.parsed.kind == LineKind::key_value &&
        line.parsed.value.size() > TableReader::max_text_length) {
        sink.add_made(FindingKind::long_value, line.number, FindingSeverity::warning, [&] {
            return "wartość ma " + counted(line.parsed.value.size(), characters_noun) +
                   "; odczyt da tylko pierwsze " + std::to_string(TableReader::max_text_length);
        });
    }
}

void key_before_sections(const Line& line, FindingSink& sink) {
    if (line.parsed.kind == LineKind::key_value && line.role == Role::outside) {
        sink.add_made(FindingKind::key_before_sections, line.number, FindingSeverity::warning, [&] {
            return "klucz " + quoted(line.parsed.name) +
                   " stoi przed pierwszym nagłówkiem sekcji i nie jest czytany";
        });
    }
}

void repeated_key(const Line& line, FindingSink& sink) {
    if (!line.key.earlier_key) {
        return;
    }
    const std::string key = "klucz " + quoted(line.parsed.name);
    const std::string earlier = std::to_string(line.key.earlier_key->number);
    sink.add_made(FindingKind::repeated_key, line.number, FindingSeverity::warning, [&] {
        return line.key.earlier_key->flagged
                   ? key + " nigdy nie zostanie odczytany: zasłania go wiersz " + earlier +
                         " bez „=”"
                   : key + " powtórzony: obowiązuje wiersz " + earlier;
    });
}

void keys_not_remembered(const Line& line, FindingSink& sink) {
    static constexpr PolishNoun keys_noun{"różny klucz", "różne klucze", "różnych kluczy"};
    if (line.key.first_key_not_remembered) {
        sink.add_made(FindingKind::keys_not_remembered, line.number, FindingSeverity::warning, [&] {
            return "sekcja ma więcej niż " + counted(max_remembered_keys, keys_noun) +
                   ", które sprawdzenie VIN może odczytać: od tego wiersza powtórzenia dalszych "
                   "kluczy nie są już szukane";
        });
    }
}

void unread_main_key(const Line& line, FindingSink& sink) {
    if (is_first_read_key(line) && line.role == Role::main &&
        !names_match(line.parsed.name, table_keys::section_count) &&
        !names_match(line.parsed.name, table_keys::vin_length)) {
        sink.add_made(FindingKind::unread_main_key, line.number, FindingSeverity::warning, [&] {
            return "klucz " + quoted(line.parsed.name) +
                   " nie jest czytany: z sekcji [main] czytane są tylko il_sekcji i dlug_vin";
        });
    }
}

void slice_key_of_wrong_length(const Line& line, FindingSink& sink) {
    if (!is_first_read_key(line) || line.role != Role::numbered ||
        names_match(line.parsed.name, table_keys::slice_length) ||
        names_match(line.parsed.name, table_keys::display_name)) {
        return;
    }
    // A slice is asked for cut at its NUL, then trimmed: a key that keeps a blank before a NUL
    // ("A \0=x") is asked for by none.
    if (!line.parsed.name.empty() && is_blank(line.parsed.name.back())) {
        sink.add_made(FindingKind::slice_key_of_wrong_length, line.number, FindingSeverity::warning,
                      [&] {
                          return "klucz " + quoted(line.parsed.name) +
                                 " kończy się odstępem przed bajtem NUL: żaden wycinek VIN go "
                                 "nie wybierze";
                      });
        return;
    }
    const auto slice_size = static_cast<std::size_t>(std::max(line.slice_length, 0));
    if (line.parsed.name.size() != slice_size) {
        sink.add_made(FindingKind::slice_key_of_wrong_length, line.number, FindingSeverity::warning,
                      [&] {
                          return "klucz " + quoted(line.parsed.name) + " ma " +
                                 counted(line.parsed.name.size(), characters_noun) +
                                 ", a dlugosc=" + std::to_string(line.slice_length) +
                                 ": żaden wycinek VIN go nie wybierze";
                      });
    }
}

// The rules of one line, in the order in which their findings are given; called one by one, so
// that each is inlined where a line of millions meets it.
void apply_rules(const Line& line, FindingSink& sink) {
    nul_byte(line, sink);
    repeated_section(line, sink);
    unread_section(line, sink);
    line_without_equals(line, sink);
    long_value(line, sink);
    key_before_sections(line, sink);
    repeated_key(line, sink);
    keys_not_remembered(line, sink);
    unread_main_key(line, sink);
    slice_key_of_wrong_length(line, sink);
}

} // namespace

LineRules::LineRules(const TableIndex& index, const CheckPlan& plan)
    : index_(index)
    , plan_(plan)
    , keys_(index.text()) {}

// The body of a section begins on the line after its header: that of the first header of its name.
std::optional<std::uint32_t> LineRules::earlier_header(const TableIndex::SectionBody& body,
                                                       std::size_t next_line,
                                                       std::uint32_t line_number,
                                                       std::uint32_t& first_line) {
    if (body.begin == next_line) {
        first_line = line_number;
        return std::nullopt;
    }
    return first_line;
}

std::uint32_t& LineRules::numbered_header_line(std::int32_t n) {
    const auto at = static_cast<std::size_t>(n);
    if (at >= numbered_header_lines_.size()) {
        numbered_header_lines_.resize(at + 1);
    }
    return numbered_header_lines_[at];
}

LineRules::HeaderFacts LineRules::enter_section(std::uint32_t number, const IniLine& parsed,
                                                std::size_t next_line) {
    keys_.clear();
    keys_full_ = false;
    role_ = Role::ignored;
    HeaderFacts facts;
    const std::string_view name = parsed.name;
    if (names_match(name, table_keys::main_section)) {
        if (const auto* main = index_.find_section(table_keys::main_section)) {
            facts.earlier_header = earlier_header(*main, next_line, number, main_header_line_);
        }
        if (!facts.earlier_header) {
            role_ = Role::main;
        }
        return facts;
    }
    const auto n = table_keys::section_number(name);
    if (n && *n >= 1 && *n <= plan_.section_count.value) {
        const auto section = static_cast<std::int32_t>(*n);
        if (const auto* body = index_.find_numbered_section(section)) {
            facts.earlier_header =
                earlier_header(*body, next_line, number, numbered_header_line(section));
            if (facts.earlier_header) {
                return facts;
            }
        }
        if (const auto length = plan_.slice_length(section)) {
            role_ = Role::numbered;
            slice_length_ = *length;
        } // otherwise the check does not run: its limits are reported
        return facts;
    }
    // Neither this header nor a repeat of it is read: each is reported as such.
    facts.unread_header = true;
    return facts;
}

// In [main] or a numbered section that the check reads, which alone note_key is asked about.
bool LineRules::may_be_read(std::string_view key) const {
    if (role_ == Role::main) {
        return names_match(key, table_keys::section_count) ||
               names_match(key, table_keys::vin_length);
    }
    return names_match(key, table_keys::slice_length) ||
           names_match(key, table_keys::display_name) ||
           (key.size() == static_cast<std::size_t>(std::max(slice_length_, 0)) &&
            (key.empty() || !is_blank(key.back())));
}

LineRules::KeyFacts LineRules::note_key(std::uint32_t number, const IniLine& parsed) {
    KeyFacts facts;
    const std::string_view name = parsed.name;
    if (!may_be_read(name)) {
        return facts;
    }
    if (keys_.size() < max_remembered_keys) {
        facts.earlier_key = keys_.find_or_add(name, number, parsed.kind == LineKind::key_only);
        return facts;
    }
    facts.earlier_key = keys_.find(name);
    if (!facts.earlier_key && !keys_full_) {
        keys_full_ = true;
        facts.first_key_not_remembered = true;
    }
    return facts;
}

void LineRules::check(std::uint32_t number, std::string_view text, std::size_t next_line,
                      const IniLine& parsed, FindingSink& sink) {
    if (parsed.kind == LineKind::blank || parsed.kind == LineKind::comment) {
        return; // no rule finds anything in them
    }
    HeaderFacts header;
    KeyFacts key;
    if (parsed.kind == LineKind::section_header) {
        header = enter_section(number, parsed, next_line);
    } else if (is_key(parsed) && (role_ == Role::main || role_ == Role::numbered)) {
        // Only the keys of the sections that a check reads may be read, and are remembered.
        key = note_key(number, parsed);
    }
    const Line line{.number = number,
                    .text = text,
                    .parsed = parsed,
                    .role = role_,
                    .slice_length = slice_length_,
                    .section_count = plan_.section_count.value,
                    .header = header,
                    .key = key};
    apply_rules(line, sink);
}

} // namespace kestrom
