// What the page asks of the core: the field's upper-casing and the check, with the result lines
// as one text and a check that cannot run as a Polish message. Texts cross into JavaScript as
// UTF-8; a table is a file in the module's own file system, read as the other front ends read
// theirs. The page knows no folders, so no message names one.
#include "decoder/file/table_file_status.h"
#include "decoder/reader/check_error.h"
#include "decoder/reader/table_reader.h"
#include "decoder/text/codepage.h"
#include "decoder/text/upper_case.h"
#include "decoder/vin_check/check_result.h"
#include "decoder/vin_check/vin_check.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <filesystem>
#include <new>
#include <string>

namespace {

struct PageCheck {
    bool completed = false;
    std::string result_text; // each result line followed by a line break; what the check gave
                             // before it stopped, empty for a file that is no table
    std::string problem;     // why the check could not run; empty when it completed
};

class TextReceiver final : public kestrom::ResultReceiver {
public:
    explicit TextReceiver(std::string& text)
        : text_(text) {}

    void begin(const kestrom::CheckHeader& header) override {
        text_.clear();
        append_line(kestrom::header_line(header));
    }
    void section(const kestrom::SectionResult& section) override {
        append_line(kestrom::section_line(section));
    }

private:
    void append_line(const std::string& line) {
        text_ += kestrom::utf8_from_cp1250(line).bytes;
        text_ += '\n';
    }

    std::string& text_;
};

// embind passes texts as std::string, not as views.
std::string upper_case_field_text(const std::string& utf8) {
    return kestrom::upper_case_field_text(utf8);
}

std::string table_problem_without_folder(kestrom::TableFileStatus status) {
    status.folder.clear();
    return kestrom::describe_table_problem(status);
}

// A file read whole that gives the check neither key of [main]: a picture, a text of another
// kind. Its check would show a header of nothing as if it were a table's answer.
std::string not_a_table_problem(kestrom::IniFileReader& table) {
    if (table.find_view("main", "il_sekcji") || table.find_view("main", "dlug_vin")) {
        return {};
    }
    const std::string name = std::filesystem::path(table.file_status().file_name).filename();
    return "Plik „" + name + "” nie jest tabelą dekodowania: brak w nim sekcji [main] z kluczami " +
           "il_sekcji i dlug_vin. Wybierz plik kestrom.ini albo wróć do tabeli wbudowanej.";
}

// The check of the field's text `vin` (UTF-8, as the field holds it) with the table at
// `table_path` in the module's file system.
PageCheck check_vin(const std::string& vin, const std::string& table_path) {
    PageCheck check;
    try {
        kestrom::IniFileReader table(table_path);
        TextReceiver receiver(check.result_text);
        kestrom::check_vin(kestrom::cp1250_from_utf8(upper_case_field_text(vin)).bytes, table,
                           receiver);
        check.problem = table_problem_without_folder(table.file_status());
        if (check.problem.empty()) {
            check.problem = not_a_table_problem(table);
            if (!check.problem.empty()) {
                check.result_text.clear();
            }
        }
        check.completed = check.problem.empty();
    } catch (const kestrom::VinCheckError& error) {
        check.problem = error.what();
    } catch (const std::bad_alloc&) {
        check.problem = "Za mało pamięci, by dokończyć sprawdzenie.";
    }
    return check;
}

// What the core says of a table file above its size limit, for a file that the page does not
// read at all.
std::string table_file_too_large_message(const std::string& file_name, double size) {
    kestrom::FileReadStatus read;
    read.outcome = kestrom::FileReadOutcome::too_large;
    read.size = static_cast<std::uint64_t>(size);
    return table_problem_without_folder({file_name, "", read});
}

double max_table_file_size() {
    return static_cast<double>(kestrom::max_table_file_size);
}

std::string shipped_table_path() {
    return KESTROM_SHIPPED_TABLE_PATH;
}

} // namespace

EMSCRIPTEN_BINDINGS(kestrom_page) {
    emscripten::value_object<PageCheck>("PageCheck")
        .field("completed", &PageCheck::completed)
        .field("resultText", &PageCheck::result_text)
        .field("problem", &PageCheck::problem);
    emscripten::function("upperCaseFieldText", &upper_case_field_text);
    emscripten::function("checkVin", &check_vin);
    emscripten::function("tableFileTooLargeMessage", &table_file_too_large_message);
    emscripten::function("maxTableFileSize", &max_table_file_size);
    emscripten::function("shippedTablePath", &shipped_table_path);
}
