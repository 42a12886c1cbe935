#include "cli/csv_printer.h"

#include "cli/shown_text.h"

namespace kestrom::cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view row_end = "\r\n";

} // namespace

TableFileStatus CsvPrinter::check(std::string_view vin_text) {
    const TableFileStatus table = check_vin(vin_text, static_cast<ResultReceiver&>(*this));
    if (!header_written_) {
        output_.append(std::string(byte_order_mark) + header_ + std::string(row_end));
        header_written_ = true;
    }
    output_.append(row_ + std::string(row_end));
    return table;
}

void CsvPrinter::begin(const CheckHeader& header) {
    row_.clear();
    append_field(row_, header.vin);
    if (!header_written_) {
        header_.clear();
        append_field(header_, "VIN");
    }
}

void CsvPrinter::section(const SectionResult& section) {
    row_ += separator_;
    std::string line = section_line(section);
    append_field(row_, std::string_view(line).substr(section.name.size() + 2));
    if (!header_written_) {
        header_ += separator_;
        append_field(header_, section.name);
    }
}

// A field is quoted when it holds the separator, a quote or a line break, its quotes doubled;
// control characters are made visible first, so no line break is left to quote.
void CsvPrinter::append_field(std::string& row, std::string_view cp1250) const {
    const std::string shown = shown_text(cp1250);
    if (shown.find_first_of(std::string{separator_, '"', '\r', '\n'}) == std::string::npos) {
        row += shown;
        return;
    }
    row += '"';
    for (const char c : shown) {
        row += c;
        if (c == '"') {
            row += '"';
        }
    }
    row += '"';
}

} // namespace kestrom::cli
