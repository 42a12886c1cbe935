// What the page asks of the window rules and the core: the field's upper-casing and paste rule,
// and the check, with the result lines as one text and a check that cannot run as a Polish
// message, as the windows have them. Texts cross into JavaScript as UTF-8; a table is a file in
// the module's own file system, read as the other front ends read theirs. The page knows no
// folders, so no message names one.
#include "decoder/file/table_file_status.h"
#include "decoder/reader/table_reader.h"
#include "decoder/text/upper_case.h"
#include "decoder/text/utf16.h"
#include "window_rules/field_text.h"
#include "window_rules/memo_text.h"

#include <cstdint>
#include <emscripten/bind.h>
#include <filesystem>
#include <string>

namespace {

struct PageCheck {
    bool completed = false;
    std::string result_text; // each result line followed by a line break; what the check gave
                             // before it stopped, empty for a file that is no table
    std::string problem;     // why the check could not run; empty when it completed
};

// The result lines, gathered into the one text that the page shows.
class ResultText final : public kestrom::MemoWriter {
public:
    void clear() override { text.clear(); }
    void append(std::u16string_view piece) override { text += piece; }

    std::u16string text;
};

// embind passes texts as std::string, not as views.
std::string upper_case_field_text(const std::string& utf8) {
    return kestrom::upper_case_field_text(utf8);
}

// What the field takes of a pasted text, as the windows' fields do.
std::string vin_from_pasted_text(const std::string& utf8) {
    return kestrom::utf8_from_utf16(kestrom::vin_from_pasted_text(kestrom::utf16_from_utf8(utf8)));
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
    kestrom::IniFileReader table(table_path);
    ResultText result;
    const std::u16string failure = kestrom::check_into_memo(
        kestrom::utf16_from_utf8(upper_case_field_text(vin)), table, u"\n", result);
    check.problem = failure.empty() ? table_problem_without_folder(table.file_status())
                                    : kestrom::utf8_from_utf16(failure);
    // What the check wrote stands, even when it could not finish, so that no earlier result does;
    // a file that is no table gives none.
    check.result_text = kestrom::utf8_from_utf16(result.text);
    if (check.problem.empty()) {
        check.problem = not_a_table_problem(table);
        if (!check.problem.empty()) {
            check.result_text.clear();
        }
    }
    check.completed = check.problem.empty();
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
    emscripten::function("vinFromPastedText", &vin_from_pasted_text);
    emscripten::function("checkVin", &check_vin);
    emscripten::function("tableFileTooLargeMessage", &table_file_too_large_message);
    emscripten::function("maxTableFileSize", &max_table_file_size);
    emscripten::function("shippedTablePath", &shipped_table_path);
}
