#include "decoder/table_checker.h"

#include "decoder/codepage.h"
#include "decoder/ini_document.h"
#include "decoder/ini_syntax.h"
#include "decoder/integer_conversion.h"
#include "decoder/regular_file.h"
#include "decoder/table_file_status.h"
#include "decoder/table_keys.h"
#include "decoder/table_reader.h"
#include "decoder/table_text.h"
#include "decoder/vin_check.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace kestrom {
namespace {

using table_keys::main_section;
using table_keys::section_prefix;
constexpr std::size_t longest_quoted_text = 60;

// A text of the table as a message shows it: in UTF-8 quotes, cut where it would swamp the line.
std::string quoted(std::string_view cp1250_text) {
    const bool cut = cp1250_text.size() > longest_quoted_text;
    return "„" + utf8_from_cp1250(cp1250_text.substr(0, longest_quoted_text)).bytes +
           (cut ? "…" : "") + "”";
}

// "1 znak", "3 znaki", "5 znaków": Polish nouns after a number take one of three forms.
std::string characters(std::size_t count) {
    const std::size_t last_digit = count % 10;
    const std::size_t last_two = count % 100;
    const char* noun = "znaków";
    if (count == 1) {
        noun = "znak";
    } else if (last_digit >= 2 && last_digit <= 4 && (last_two < 12 || last_two > 14)) {
        noun = "znaki";
    }
    return std::to_string(count) + " " + noun;
}

std::string bracketed(std::string_view section_name) {
    return "[" + utf8_from_cp1250(section_name).bytes + "]";
}

std::string hex_byte(char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + digits[value >> 4] + digits[value & 0x0F];
}

// The n of a section named "sekcja_" followed by n in number form; nothing for any other name.
std::optional<std::int64_t> section_number(std::string_view name) {
    if (name.size() <= section_prefix.size() ||
        !names_match(name.substr(0, section_prefix.size()), section_prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(section_prefix.size());
    if (digits.size() > 10 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

// Key names as the reader matches them: ASCII letters regardless of case.
struct NameHash {
    // 64-bit FNV-1a, also where std::size_t has 32 bits (WebAssembly).
    std::size_t operator()(std::string_view name) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name) {
            const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return names_match(a, b); }
};

// An integer of the table as the check's integer read yields it.
struct Setting {
    std::int32_t value;
    bool from_table; // false when the read falls back to its default
    std::size_t line;
};

class TableChecker {
public:
    explicit TableChecker(TableText text)
        : encoding_(text.encoding)
        , replacements_(std::move(text.replacements))
        , document_(std::move(text.bytes)) {
        LineCursor cursor(document_.text());
        std::string_view line;
        while (cursor.next(line)) {
            lines_.push_back({cursor.line_begin(), line, parse_ini_line(line)});
        }
    }

    std::vector<TableFinding> run() {
        check_encoding();
        check_main();
        if (check_runs_) {
            check_numbered_sections();
        }
        check_lines();
        std::stable_sort(
            findings_.begin(), findings_.end(),
            [](const TableFinding& a, const TableFinding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    struct Line {
        std::size_t begin;
        std::string_view text;
        IniLine parsed;
    };

    enum class Role { outside, main, numbered, ignored };

    void add(std::size_t line, FindingSeverity severity, std::string message) {
        findings_.push_back({line, severity, std::move(message)});
    }

    // The number of the line that holds the byte at `offset`.
    std::size_t line_at(std::size_t offset) const {
        const auto after = std::upper_bound(
            lines_.begin(), lines_.end(), offset,
            [](std::size_t wanted, const Line& line) { return wanted < line.begin; });
        return static_cast<std::size_t>(after - lines_.begin());
    }

    std::size_t header_line(const IniDocument::SectionBody& body) const {
        return line_at(body.begin - 1);
    }

    void check_encoding() {
        if (encoding_ == TableEncoding::cp1250) {
            for (const Replacement& replacement : utf8_from_cp1250(document_.text()).replacements) {
                add(line_at(replacement.input_offset), FindingSeverity::error,
                    "bajt " + hex_byte(document_.text()[replacement.input_offset]) +
                        " nie oznacza żadnego znaku w stronie kodowej 1250");
            }
            return;
        }
        const std::string encoding =
            encoding_ == TableEncoding::utf16le_with_bom ? "UTF-16LE" : "UTF-8";
        for (const Replacement& replacement : replacements_) {
            if (replacement.reason == ReplacementReason::invalid_input) {
                add(line_at(replacement.output_offset), FindingSeverity::error,
                    "bajty niepoprawne w kodowaniu " + encoding +
                        "; odczyt widzi w ich miejscu „?”");
            } else {
                add(line_at(replacement.output_offset), FindingSeverity::warning,
                    "znak spoza strony kodowej 1250; odczyt widzi w jego miejscu „?”");
            }
        }
    }

    Setting read_setting(std::string_view section, std::string_view key, std::int32_t default_value,
                         std::size_t header, std::string_view consequence) {
        Setting setting{default_value, false, 0};
        const auto found = document_.find_key(section, key);
        if (!found) {
            add(header, FindingSeverity::error,
                "brak klucza " + std::string(key) + " w sekcji " + bracketed(section) + ": " +
                    std::string(consequence));
            return setting;
        }
        setting.line = line_at(found->begin);
        if (found->line.kind == LineKind::key_only) {
            return setting; // the line itself is reported as one without "="
        }
        const std::string_view text = found->line.value.substr(0, TableReader::max_text_length);
        const auto value = convert_to_int32(text);
        if (!value) {
            add(setting.line, FindingSeverity::error,
                std::string(key) + ": wartość " + quoted(text) +
                    " nie jest liczbą całkowitą; odczyt da " + std::to_string(default_value));
            return setting;
        }
        setting.value = *value;
        setting.from_table = true;
        return setting;
    }

    void check_main() {
        const auto main = document_.find_section(main_section);
        if (!main) {
            add(0, FindingSeverity::error,
                "brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie "
                "zostanie odczytana");
            return;
        }
        const std::size_t header = header_line(*main);
        section_count_ = read_setting(main_section, table_keys::section_count, 0, header,
                                      "żadna sekcja nie zostanie odczytana");
        vin_length_ = read_setting(main_section, table_keys::vin_length, 0, header,
                                   "VIN nie będzie uzupełniany znakami „_”");
        const std::int32_t count = section_count_.value;
        if (section_count_.from_table && count > max_section_count) {
            add(section_count_.line, FindingSeverity::error,
                "il_sekcji=" + std::to_string(count) + " przekracza limit " +
                    std::to_string(max_section_count) + ": sprawdzenie VIN się nie wykona");
            check_runs_ = false;
        } else if (section_count_.from_table && count < 1) {
            add(section_count_.line, FindingSeverity::warning,
                "il_sekcji=" + std::to_string(count) +
                    ": wynik będzie zawierał tylko wiersz nagłówka");
        }
        if (vin_length_.from_table && vin_length_.value > max_vin_length) {
            add(vin_length_.line, FindingSeverity::error,
                "dlug_vin=" + std::to_string(vin_length_.value) + " przekracza limit " +
                    std::to_string(max_vin_length) + ": sprawdzenie VIN się nie wykona");
            check_runs_ = false;
        }
    }

    void report_missing_sections(std::int32_t first, std::int32_t last) {
        std::string sections = "[sekcja_" + std::to_string(first) + "]";
        if (last != first) {
            sections += "…[sekcja_" + std::to_string(last) + "]";
        }
        add(section_count_.line, FindingSeverity::error,
            "brak sekcji " + sections + " (il_sekcji=" + std::to_string(section_count_.value) +
                "): odczyt da dlugosc=1 i „(brak nazwy)”");
    }

    void check_numbered_sections() {
        std::int64_t total_length = 0;
        std::optional<std::int32_t> first_missing;
        for (std::int32_t n = 1; n <= section_count_.value; ++n) {
            const std::string name = table_keys::section_name(n);
            const auto body = document_.find_section(name);
            if (!body) {
                first_missing = first_missing.value_or(n);
                total_length += 1;
                continue;
            }
            if (first_missing) {
                report_missing_sections(*first_missing, n - 1);
                first_missing.reset();
            }
            const std::size_t header = header_line(*body);
            const Setting length =
                read_setting(name, table_keys::slice_length, 1, header, "sekcja zajmie 1 znak");
            if (length.from_table && length.value < 1) {
                add(length.line, FindingSeverity::warning,
                    "dlugosc=" + std::to_string(length.value) +
                        ": sekcja nie pobiera żadnego znaku VIN");
            }
            if (!document_.find_key(name, table_keys::display_name)) {
                add(header, FindingSeverity::warning,
                    "brak klucza nazwa w sekcji " + bracketed(name) +
                        ": wyświetli się „(brak nazwy)”");
            }
            slice_length_by_header_[header] = length.value;
            total_length += std::max(length.value, 0);
        }
        if (first_missing) {
            report_missing_sections(*first_missing, section_count_.value);
        }
        check_total_length(total_length);
    }

    void check_total_length(std::int64_t total_length) {
        if (!vin_length_.from_table || total_length == vin_length_.value) {
            return;
        }
        const std::string consequence = total_length > vin_length_.value
                                            ? "ostatnie sekcje dostaną niepełne wycinki"
                                            : "znaki od pozycji " +
                                                  std::to_string(total_length + 1) +
                                                  " nie trafią do żadnej sekcji";
        add(vin_length_.line, FindingSeverity::error,
            "długości sekcji sumują się do " + std::to_string(total_length) +
                ", a dlug_vin=" + std::to_string(vin_length_.value) + ": " + consequence);
    }

    std::string read_sections_note() const {
        const std::int32_t count = section_count_.value;
        if (count < 1) {
            return "czytana jest tylko [main]";
        }
        return "czytane są [main] i [sekcja_1]" +
               (count > 1 ? "…[sekcja_" + std::to_string(count) + "]" : std::string());
    }

    Role header_role(std::size_t number, std::string_view name, std::int32_t& slice_length) {
        const std::size_t first = header_line(*document_.find_section(name));
        if (first != number) {
            add(number, FindingSeverity::warning,
                "sekcja " + bracketed(name) +
                    " powtórzona: czytana jest tylko pierwsza, z wiersza " + std::to_string(first));
            return Role::ignored;
        }
        if (names_match(name, main_section)) {
            return Role::main;
        }
        const auto n = section_number(name);
        if (n && *n >= 1 && *n <= section_count_.value) {
            const auto length = slice_length_by_header_.find(number);
            if (length == slice_length_by_header_.end()) {
                return Role::ignored; // the check does not run: its limits are reported
            }
            slice_length = length->second;
            return Role::numbered;
        }
        add(number, FindingSeverity::warning,
            "sekcja " + bracketed(name) + " nie jest czytana (" + read_sections_note() + ")");
        return Role::ignored;
    }

    void check_lines() {
        Role role = Role::outside;
        std::int32_t slice_length = 0;
        std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual> first_line_of_key;
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            const std::size_t number = index + 1;
            const Line& line = lines_[index];
            if (line.parsed.kind != LineKind::comment &&
                line.text.find('\0') != std::string_view::npos) {
                add(number, FindingSeverity::warning,
                    "bajt NUL: nazwa lub wartość kończy się w tym miejscu");
            }
            switch (line.parsed.kind) {
            case LineKind::blank:
            case LineKind::comment:
                break;
            case LineKind::section_header:
                role = header_role(number, line.parsed.name, slice_length);
                first_line_of_key.clear();
                break;
            case LineKind::key_only:
                add(number, FindingSeverity::error, line_without_equals_message(line));
                check_key(number, line.parsed, role, slice_length, first_line_of_key);
                break;
            case LineKind::key_value:
                if (line.parsed.value.size() > TableReader::max_text_length) {
                    add(number, FindingSeverity::warning,
                        "wartość ma " + characters(line.parsed.value.size()) +
                            "; odczyt da tylko pierwsze " +
                            std::to_string(TableReader::max_text_length));
                }
                check_key(number, line.parsed, role, slice_length, first_line_of_key);
                break;
            }
        }
    }

    static std::string line_without_equals_message(const Line& line) {
        if (trim_blanks(line.text).starts_with('[')) {
            return "wiersz zaczyna się od „[”, ale nie ma „]”: nie otwiera sekcji, a jako klucz "
                   "bez „=” daje wartość domyślną";
        }
        return "wiersz nie jest nagłówkiem, kluczem, komentarzem ani pustym wierszem: bez „=” "
               "klucz " +
               quoted(line.parsed.name) + " daje wartość domyślną";
    }

    void check_key(std::size_t number, const IniLine& key, Role role, std::int32_t slice_length,
                   std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual>& seen) {
        if (role == Role::outside) {
            if (key.kind == LineKind::key_value) {
                add(number, FindingSeverity::warning,
                    "klucz " + quoted(key.name) +
                        " stoi przed pierwszym nagłówkiem sekcji i nie jest czytany");
            }
            return;
        }
        if (role == Role::ignored) {
            return;
        }
        const auto [first, inserted] = seen.try_emplace(key.name, number);
        if (!inserted) {
            const bool hidden = lines_[first->second - 1].parsed.kind == LineKind::key_only;
            add(number, FindingSeverity::warning,
                hidden ? "klucz " + quoted(key.name) +
                             " nigdy nie zostanie odczytany: zasłania go wiersz " +
                             std::to_string(first->second) + " bez „=”"
                       : "klucz " + quoted(key.name) + " powtórzony: obowiązuje wiersz " +
                             std::to_string(first->second));
            return;
        }
        if (key.kind == LineKind::key_only) {
            return;
        }
        if (role == Role::main) {
            if (!names_match(key.name, table_keys::section_count) &&
                !names_match(key.name, table_keys::vin_length)) {
                add(number, FindingSeverity::warning,
                    "klucz " + quoted(key.name) +
                        " nie jest czytany: z sekcji [main] czytane są tylko il_sekcji i dlug_vin");
            }
            return;
        }
        if (names_match(key.name, table_keys::slice_length) ||
            names_match(key.name, table_keys::display_name)) {
            return;
        }
        const auto slice_size = static_cast<std::size_t>(std::max(slice_length, 0));
        if (key.name.size() != slice_size) {
            add(number, FindingSeverity::warning,
                "klucz " + quoted(key.name) + " ma " + characters(key.name.size()) +
                    ", a dlugosc=" + std::to_string(slice_length) +
                    ": żaden wycinek VIN go nie wybierze");
        }
    }

    TableEncoding encoding_;
    std::vector<Replacement> replacements_;
    IniDocument document_;
    std::vector<Line> lines_;
    std::vector<TableFinding> findings_;
    Setting section_count_{0, false, 0};
    Setting vin_length_{0, false, 0};
    bool check_runs_ = true;
    std::map<std::size_t, std::int32_t> slice_length_by_header_;
};

} // namespace

std::vector<TableFinding> check_table_bytes(std::string file_bytes) {
    return TableChecker(table_text_from_file_bytes(std::move(file_bytes))).run();
}

std::vector<TableFinding> check_table_file(const std::string& path) {
    FileContent file = read_regular_file(path, max_table_file_size);
    if (file.status.outcome != FileReadOutcome::read) {
        return {{0, FindingSeverity::error,
                 "nie można odczytać pliku: " + describe_read_problem(file.status)}};
    }
    return check_table_bytes(std::move(file.bytes));
}

} // namespace kestrom
