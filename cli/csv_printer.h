#pragma once

#include "cli/checked_output.h"
#include "cli/result_printers.h"
#include "decoder/vin_check/check_result.h"

#include <string>
#include <string_view>

namespace kestrom::cli {

// --csv: a table for a spreadsheet, as Polish spreadsheets open a double-clicked .csv: UTF-8 after
// a byte-order mark, fields apart by `separator` (";" unless the user chose ","), quoted by RFC
// 4180, rows ended by CR LF. The header row is "VIN" and the section names of the first check;
// then one row per VIN: the VIN and, per section, what its result line says after the name (the
// meaning, or the slice and " (brak interpretacji)"). Control characters are made visible.
class CsvPrinter final : public ResultPrinter, private ResultReceiver {
public:
    CsvPrinter(CheckedOutput& output, char separator)
        : output_(output)
        , separator_(separator) {}

    TableFileStatus check(std::string_view vin_text) override;

private:
    void begin(const CheckHeader& header) override;
    void section(const SectionResult& section) override;
    void append_field(std::string& row, std::string_view cp1250) const;

    CheckedOutput& output_;
    char separator_;
    bool header_written_ = false;
    std::string header_; // the header row while the first check makes it
    std::string row_;
};

} // namespace kestrom::cli
