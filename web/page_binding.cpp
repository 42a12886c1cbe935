// What the page asks of the core: the field's upper-casing and the check, with the result lines
// as one text and a check that cannot run as a Polish message. Texts cross into JavaScript as
// UTF-8; a table is a file in the module's own file system, as the other front ends read theirs.
#include "decoder/check_error.h"
#include "decoder/codepage.h"
#include "decoder/table_reader.h"
#include "decoder/vin_check.h"

#include <emscripten/bind.h>
#include <new>
#include <string>
#include <string_view>

namespace {

struct PageCheck {
    bool completed = false;
    std::string result_text; // each result line followed by a line break
    std::string problem;     // why the check could not run; empty when it completed
};

class TextReceiver final : public kestrom::LineReceiver {
public:
    explicit TextReceiver(std::string& text)
        : text_(text) {}

    void clear() override { text_.clear(); }
    void append_line(std::string_view line) override {
        text_ += kestrom::utf8_from_cp1250(line).bytes;
        text_ += '\n';
    }

private:
    std::string& text_;
};

std::string upper_case_field_text(const std::string& utf8) {
    return kestrom::utf8_from_cp1250(
               kestrom::upper_case_cp1250(kestrom::cp1250_from_utf8(utf8).bytes))
        .bytes;
}

PageCheck check_vin(const std::string& vin, const std::string& table_path) {
    PageCheck check;
    try {
        kestrom::IniFileReader table(table_path);
        TextReceiver receiver(check.result_text);
        kestrom::check_vin(kestrom::cp1250_from_utf8(upper_case_field_text(vin)).bytes, table,
                           receiver);
        check.completed = true;
    } catch (const kestrom::VinCheckError& error) {
        check.problem = error.what();
    } catch (const std::bad_alloc&) {
        check.problem = "Za mało pamięci, by dokończyć sprawdzenie.";
    }
    return check;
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
    emscripten::function("maxTableFileSize", &max_table_file_size);
    emscripten::function("shippedTablePath", &shipped_table_path);
}
