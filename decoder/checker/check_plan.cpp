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
    explicit Planner(const TableFacts& facts)
        : facts_(facts) {}

    CheckPlan plan() && {
        plan_main();
        if (plan_.check_runs) {
            plan_numbered_sections();
        }
        std::stable_sort(
            plan_.findings.begin(), plan_.findings.end(),
            [](const PendingFinding& a, const PendingFinding& b) { return a.line < b.line; });
        return std::move(plan_);
    }

private:
    void add(FindingKind kind, std::size_t line, FindingSeverity severity, std::string message) {
        plan_.findings.push_back({kind, line, severity, std::move(message)});
    }

    Setting read_setting(const std::optional<KeyLineFacts>& key_line, std::string_view section,
                         std::string_view key, std::int32_t default_value, std::size_t header,
                         std::string_view consequence) {
        Setting setting{default_value, false, 0};
        if (!key_line) {
            add(FindingKind::key_missing, header, FindingSeverity::error,
                "brak klucza " + std::string(key) + " w sekcji " + bracketed(section) + ": " +
                    std::string(consequence));
            return setting;
        }
        setting.line = key_line->line;
        if (key_line->kind == LineKind::key_only) {
            return setting; // the line itself is reported as one without "="
        }
        const std::string_view text = key_line->value.substr(0, TableReader::max_text_length);
        const auto value = convert_to_int32(text);
        if (!value) {
            add(FindingKind::not_an_integer, setting.line, FindingSeverity::error,
                std::string(key) + ": wartość " + quoted(text) +
                    " nie jest liczbą całkowitą; odczyt da " + std::to_string(default_value));
            return setting;
        }
        setting.value = *value;
        setting.from_table = true;
        return setting;
    }

    void check_limit(const Setting& setting, std::string_view key, std::int32_t limit) {
        if (setting.from_table && setting.value > limit) {
            add(FindingKind::over_the_limit, setting.line, FindingSeverity::error,
                std::string(key) + "=" + std::to_string(setting.value) + " przekracza limit " +
                    std::to_string(limit) + ": sprawdzenie VIN się nie wykona");
            plan_.check_runs = false;
        }
    }

    void plan_main() {
        if (!facts_.main_header_line) {
            add(FindingKind::main_missing, 0, FindingSeverity::error,
                "brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie "
                "zostanie odczytana");
            return;
        }
        const std::size_t header = *facts_.main_header_line;
        plan_.section_count =
            read_setting(facts_.section_count, table_keys::main_section, table_keys::section_count,
                         0, header, "żadna sekcja nie zostanie odczytana");
        plan_.vin_length =
            read_setting(facts_.vin_length, table_keys::main_section, table_keys::vin_length, 0,
                         header, "VIN nie będzie uzupełniany znakami „_”");
        const Setting& count = plan_.section_count;
        check_limit(count, table_keys::section_count, max_section_count);
        if (count.from_table && count.value < 1) {
            add(FindingKind::no_sections, count.line, FindingSeverity::warning,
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
        add(FindingKind::sections_missing, plan_.section_count.line, FindingSeverity::error,
            "brak sekcji " + sections + " (il_sekcji=" + std::to_string(plan_.section_count.value) +
                "): odczyt da dlugosc=1 i „(brak nazwy)”");
    }

    // The slice length of one section that the table has, with the findings about its keys.
    std::int32_t plan_section(const NumberedSectionFacts& section, std::int32_t n) {
        const std::string name = table_keys::section_name(n);
        const std::size_t header = section.header_line;
        const Setting length = read_setting(section.length, name, table_keys::slice_length, 1,
                                            header, "sekcja zajmie 1 znak");
        if (length.from_table && length.value < 1) {
            add(FindingKind::empty_slice, length.line, FindingSeverity::warning,
                "dlugosc=" + std::to_string(length.value) +
                    ": sekcja nie pobiera żadnego znaku VIN");
        }
        if (!section.has_name) {
            add(FindingKind::name_missing, header, FindingSeverity::warning,
                "brak klucza nazwa w sekcji " + bracketed(name) + ": wyświetli się „(brak nazwy)”");
        }
        return length.value;
    }

    void plan_numbered_sections() {
        const std::int32_t count = plan_.section_count.value;
        std::int64_t total_length = 0;
        std::optional<std::int32_t> first_missing;
        for (std::int32_t n = 1; n <= count; ++n) {
            const auto index = static_cast<std::size_t>(n - 1);
            if (index >= facts_.numbered.size() || facts_.numbered[index].header_line == 0) {
                first_missing = first_missing.value_or(n);
                total_length += 1;
                continue;
            }
            if (first_missing) {
                report_missing_sections(*first_missing, n - 1);
                first_missing.reset();
            }
            const std::int32_t length = plan_section(facts_.numbered[index], n);
            plan_.slice_lengths.resize(index + 1);
            plan_.slice_lengths[index] = length;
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
        add(FindingKind::lengths_do_not_add_up, vin_length.line, FindingSeverity::error,
            "długości sekcji sumują się do " + std::to_string(total_length) +
                ", a dlug_vin=" + std::to_string(vin_length.value) + ": " + consequence);
    }

    const TableFacts& facts_;
    CheckPlan plan_;
};

} // namespace

std::optional<std::int32_t> CheckPlan::slice_length(std::int64_t n) const {
    if (n < 1 || n > static_cast<std::int64_t>(slice_lengths.size())) {
        return std::nullopt;
    }
    return slice_lengths[static_cast<std::size_t>(n - 1)];
}

CheckPlan plan_check(const TableFacts& facts) {
    return Planner(facts).plan();
}

} // namespace kestrom
