#include "decoder/checker/check_plan.h"

#include "decoder/checker/finding_text.h"
#include "decoder/reader/table_keys.h"
#include "decoder/reader/table_reader.h"
#include "decoder/text/integer_conversion.h"
#include "decoder/vin_check/vin_check.h"

#include <algorithm>

namespace kestrom {
namespace {

class Planner {
public:
    explicit Planner(const TableIndex& index)
        : index_(index) {}

    CheckPlan plan() && {
        plan_main();
        if (plan_.check_runs) {
            plan_numbered_sections();
        }
        std::stable_sort(plan_.findings.begin(), plan_.findings.end(),
                         [](const PendingFinding& a, const PendingFinding& b) {
                             return a.line_byte < b.line_byte;
                         });
        return std::move(plan_);
    }

private:
    void add(FindingKind kind, std::optional<std::size_t> line_byte, FindingSeverity severity,
             std::string message) {
        plan_.findings.push_back({kind, line_byte, severity, std::move(message)});
    }

    // A byte of the header line of the section whose body is `body`: the last one, its line break
    // or the end of its name.
    static std::size_t header_byte(const TableIndex::SectionBody& body) { return body.begin - 1; }

    // A byte of the line of a key whose value is `value`: the one before it, "=", a blank or a
    // quote, stands on that line even when the value is empty.
    std::size_t value_line_byte(std::string_view value) const {
        return static_cast<std::size_t>(value.data() - index_.text().data()) - 1;
    }

    Setting read_setting(KeyLine key_line, std::string_view section, std::string_view key,
                         std::int32_t default_value, std::size_t header,
                         std::string_view consequence) {
        Setting setting{default_value, false, 0};
        if (!key_line.holds_key()) {
            add(FindingKind::key_missing, header, FindingSeverity::error,
                "brak klucza " + std::string(key) + " w sekcji " + bracketed(section) + ": " +
                    std::string(consequence));
            return setting;
        }
        if (!key_line.value()) {
            return setting; // the line itself is reported as one without "="
        }
        const std::string_view text = key_line.value()->substr(0, TableReader::max_text_length);
        setting.line_byte = value_line_byte(*key_line.value());
        const auto value = convert_to_int32(text);
        if (!value) {
            add(FindingKind::not_an_integer, setting.line_byte, FindingSeverity::error,
                std::string(key) + ": wartość " + quoted(text) +
                    " nie jest liczbą całkowitą; odczyt da " + std::to_string(default_value));
            return setting;
        }
        setting.value = *value;
        setting.from_table = true;
        return setting;
    }

    void check_limit(const Setting& setting, std::string_view key, std::int32_t limit) {
        if (setting.from_table && exceeds_limit(setting.value, limit)) {
            add(FindingKind::over_the_limit, setting.line_byte, FindingSeverity::error,
                std::string(key) + "=" + std::to_string(setting.value) + " przekracza limit " +
                    std::to_string(limit) + ": sprawdzenie VIN się nie wykona");
            plan_.check_runs = false;
        }
    }

    void plan_main() {
        const TableIndex::SectionBody* const main = index_.find_section(table_keys::main_section);
        if (main == nullptr) {
            add(FindingKind::main_missing, std::nullopt, FindingSeverity::error,
                "brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie "
                "zostanie odczytana");
            return;
        }
        static constexpr TableIndex::TwoKeys main_keys{table_keys::section_count,
                                                       table_keys::vin_length};
        const auto walk = index_.find_two_keys(*main, main_keys);
        plan_.section_count =
            read_setting(walk.keys()[0], table_keys::main_section, table_keys::section_count,
                         check_defaults::section_count, header_byte(*main),
                         "żadna sekcja nie zostanie odczytana");
        plan_.vin_length =
            read_setting(walk.keys()[1], table_keys::main_section, table_keys::vin_length,
                         check_defaults::vin_length, header_byte(*main),
                         "VIN nie będzie uzupełniany znakami „_”");
        const Setting& count = plan_.section_count;
        check_limit(count, table_keys::section_count, max_section_count);
        if (count.from_table && count.value < 1) {
            add(FindingKind::no_sections, count.line_byte, FindingSeverity::warning,
                "il_sekcji=" + std::to_string(count.value) +
                    ": wynik będzie zawierał tylko wiersz nagłówka");
        }
        check_limit(plan_.vin_length, table_keys::vin_length, max_vin_length);
    }

    void report_missing_sections(std::int32_t first, std::int32_t last) {
        std::string sections = "[sekcja_" + std::to_string(first) + "]";
        if (last != first) {
            sections += "…[sekcja_" + std::to_string(last) + "]";
        }
        add(FindingKind::sections_missing, plan_.section_count.line_byte, FindingSeverity::error,
            "brak sekcji " + sections + " (il_sekcji=" + std::to_string(plan_.section_count.value) +
                "): odczyt da dlugosc=" + std::to_string(check_defaults::slice_length) + " i „" +
                std::string(check_defaults::display_name) + "”");
    }

    // The slice length of one section that the table has, with the findings about its keys.
    std::int32_t plan_section(const TableIndex::SectionBody& body, std::int32_t n) {
        static constexpr TableIndex::TwoKeys section_keys{table_keys::slice_length,
                                                          table_keys::display_name};
        const auto walk = index_.find_two_keys(body, section_keys);
        const std::string name = table_keys::section_name(n);
        const std::size_t header = header_byte(body);
        const Setting length = read_setting(
            walk.keys()[0], name, table_keys::slice_length, check_defaults::slice_length, header,
            "sekcja zajmie " + counted(check_defaults::slice_length, characters_noun));
        if (length.from_table && length.value < 1) {
            add(FindingKind::empty_slice, length.line_byte, FindingSeverity::warning,
                "dlugosc=" + std::to_string(length.value) +
                    ": sekcja nie pobiera żadnego znaku VIN");
        }
        if (!walk.keys()[1].holds_key()) {
            add(FindingKind::name_missing, header, FindingSeverity::warning,
                "brak klucza nazwa w sekcji " + bracketed(name) + ": wyświetli się „" +
                    std::string(check_defaults::display_name) + "”");
        }
        return length.value;
    }

    void plan_numbered_sections() {
        const std::int32_t count = plan_.section_count.value;
        std::int64_t total_length = 0;
        std::optional<std::int32_t> first_missing;
        for (std::int32_t n = 1; n <= count; ++n) {
            const TableIndex::SectionBody* const body = index_.find_numbered_section(n);
            if (body == nullptr) {
                first_missing = first_missing.value_or(n);
                total_length += 1;
                continue;
            }
            if (first_missing) {
                report_missing_sections(*first_missing, n - 1);
                first_missing.reset();
            }
            const auto at = static_cast<std::size_t>(n);
            const std::int32_t length = plan_section(*body, n);
            plan_.slice_lengths.resize(at + 1);
            plan_.slice_lengths[at] = length;
            total_length += std::max(length, 0);
        }
        if (first_missing) {
            report_missing_sections(*first_missing, count);
        }
        check_total_length(total_length);
    }

    void check_total_length(std::int64_t total_length) {
        const Setting& vin_length = plan_.vin_length;
        if (!vin_length.from_table || total_length == vin_length.value) {
            return;
        }
        const std::string consequence = total_length > vin_length.value
                                            ? "ostatnie sekcje dostaną niepełne wycinki"
                                            : "znaki od pozycji " +
                                                  std::to_string(total_length + 1) +
                                                  " nie trafią do żadnej sekcji";
        add(FindingKind::lengths_do_not_add_up, vin_length.line_byte, FindingSeverity::error,
            "długości sekcji sumują się do " + std::to_string(total_length) +
                ", a dlug_vin=" + std::to_string(vin_length.value) + ": " + consequence);
    }

    const TableIndex& index_;
    CheckPlan plan_;
};

} // namespace

std::optional<std::int32_t> CheckPlan::slice_length(std::int64_t n) const {
    if (n < 1 || n >= static_cast<std::int64_t>(slice_lengths.size())) {
        return std::nullopt;
    }
    return slice_lengths[static_cast<std::size_t>(n)];
}

CheckPlan plan_check(const TableIndex& index) {
    return Planner(index).plan();
}

} // namespace kestrom
