#include "cli/result_printers.h"

#include "cli/shown_text.h"
#include "cli/visible_text.h"
#include "decoder/text/codepage.h"

namespace kestrom::cli {

TableFileStatus LinePrinter::check(std::string_view vin_text) {
    return check_vin(vin_text, static_cast<LineReceiver&>(*this));
}

void LinePrinter::clear() {
    if (printed_any_) {
        output_.append("\n");
    }
    printed_any_ = true;
}

// The buffers keep their room from line to line: a check of many sections allocates for the
// longest line, not for each. A line of printable ASCII needs neither of them.
void LinePrinter::append_line(std::string_view line) {
    if (raw_ || is_printable_ascii(line)) {
        output_.append(line);
    } else {
        utf8_.clear();
        append_utf8_from_cp1250(utf8_, line);
        shown_.clear();
        append_visible_text(shown_, utf8_);
        output_.append(shown_);
    }
    output_.append("\n");
}

TableFileStatus JsonPrinter::check(std::string_view vin_text) {
    const TableFileStatus table = check_vin(vin_text, static_cast<ResultReceiver&>(*this));
    output_.append("]}\n");
    return table;
}

void JsonPrinter::begin(const CheckHeader& header) {
    first_section_ = true;
    output_.append("{\"vin\": " + json_string_of_cp1250(header.vin) + ", \"sections\": [");
}

void JsonPrinter::section(const SectionResult& section) {
    std::string object = first_section_ ? "{\"name\": " : ", {\"name\": ";
    first_section_ = false;
    object += json_string_of_cp1250(section.name);
    object += ", \"slice\": ";
    object += json_string_of_cp1250(section.slice);
    object += ", \"meaning\": ";
    object += section.meaning ? json_string_of_cp1250(*section.meaning) : "null";
    object += '}';
    output_.append(object);
}

} // namespace kestrom::cli
