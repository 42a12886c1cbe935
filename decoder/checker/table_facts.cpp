#include "decoder/checker/table_facts.h"

#include "decoder/reader/table_keys.h"

namespace kestrom {
namespace {

using table_keys::section_prefix;

// The lines of the first section of a name that the check reads, as the pass reaches them.
class FactsGatherer {
public:
    void header(std::string_view name, std::uint32_t line) {
        section_ = nullptr;
        in_main_ = false;
        if (names_match(name, table_keys::main_section)) {
            in_main_ = !facts_.main_header_line;
            facts_.main_header_line = facts_.main_header_line.value_or(line);
            return;
        }
        const auto n = table_keys::section_number(name);
        if (!n || *n < 1 || *n > max_section_count) {
            return;
        }
        const auto index = static_cast<std::size_t>(*n - 1);
        if (facts_.numbered.size() <= index) {
            facts_.numbered.resize(index + 1);
        }
        if (facts_.numbered[index].header_line == 0) {
            facts_.numbered[index].header_line = line;
            section_ = &facts_.numbered[index];
        }
    }

    void key(const IniLine& parsed, std::uint32_t line) {
        const KeyLineFacts key_line{line, parsed.kind, parsed.value};
        if (in_main_) {
            keep_first(facts_.section_count, parsed.name, table_keys::section_count, key_line);
            keep_first(facts_.vin_length, parsed.name, table_keys::vin_length, key_line);
        } else if (section_ != nullptr) {
            keep_first(section_->length, parsed.name, table_keys::slice_length, key_line);
            section_->has_name =
                section_->has_name || names_match(parsed.name, table_keys::display_name);
        }
    }

    TableFacts take() { return std::move(facts_); }

private:
    static void keep_first(std::optional<KeyLineFacts>& kept, std::string_view name,
                           std::string_view key, const KeyLineFacts& key_line) {
        if (!kept && names_match(name, key)) {
            kept = key_line;
        }
    }

    TableFacts facts_;
    bool in_main_ = false;
    NumberedSectionFacts* section_ = nullptr;
};

} // namespace

TableFacts gather_table_facts(std::string_view text) {
    FactsGatherer gatherer;
    LineCursor cursor(text);
    std::string_view line;
    std::uint32_t number = 0;
    while (cursor.next(line)) {
        ++number;
        const IniLine parsed = parse_ini_line(line);
        if (parsed.kind == LineKind::section_header) {
            gatherer.header(parsed.name, number);
        } else if (parsed.kind == LineKind::key_value || parsed.kind == LineKind::key_only) {
            gatherer.key(parsed, number);
        }
    }
    return gatherer.take();
}

} // namespace kestrom
