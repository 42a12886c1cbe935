#pragma once

#include "cli/checked_output.h"
#include "decoder/file/table_file_status.h"
#include "decoder/vin_check/check_result.h"
#include "decoder/vin_check/vin_check.h"

#include <string>
#include <string_view>

namespace kestrom::cli {

// Checks a VIN against the decode table and puts the result on standard output as the check
// hands it on, one check after another.
class ResultPrinter {
public:
    virtual ~ResultPrinter() = default;

    // check_vin of `vin_text` with the table file, its result printed; how reading the table went.
    // A check that throws leaves what it printed so far.
    virtual TableFileStatus check(std::string_view vin_text) = 0;

    // What the printer writes after the last check, when the run ends or stops.
    virtual void finish() {}
};

// The result lines, the checks apart by an empty line: with `raw` the table's bytes as they are,
// otherwise UTF-8 with control characters made visible. The check hands over its lines as it
// makes them, without a result in between.
class LinePrinter final : public ResultPrinter, private LineReceiver {
public:
    LinePrinter(CheckedOutput& output, bool raw)
        : output_(output)
        , raw_(raw) {}

    TableFileStatus check(std::string_view vin_text) override;

private:
    // A check empties its receiver once, before its first line: here where a check begins.
    void clear() override;
    void append_line(std::string_view line) override;

    CheckedOutput& output_;
    bool raw_;
    bool printed_any_ = false;
    std::string utf8_;  // the line in UTF-8
    std::string shown_; // the line as it is shown
};

// One JSON object a line (JSON Lines) per check, in UTF-8:
// {"vin": "...", "sections": [{"name": "...", "slice": "...", "meaning": "..." or null}]}
// where a meaning is null when the table has no key for the slice.
class JsonPrinter final : public ResultPrinter, private ResultReceiver {
public:
    explicit JsonPrinter(CheckedOutput& output)
        : output_(output) {}

    TableFileStatus check(std::string_view vin_text) override;

private:
    void begin(const CheckHeader& header) override;
    void section(const SectionResult& section) override;

    CheckedOutput& output_;
    bool first_section_ = true;
};

} // namespace kestrom::cli
