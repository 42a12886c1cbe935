#pragma once

#include "cli/checked_output.h"
#include "decoder/check_result.h"

namespace kestrom::cli {

// Puts a check's result on standard output as the check hands it on, one check after another.
class ResultPrinter : public ResultReceiver {
public:
    // After the last section of a check that completed.
    virtual void end() = 0;
};

// The result lines, the checks apart by an empty line: with `raw` the table's bytes as they are,
// otherwise UTF-8 with control characters made visible.
class LinePrinter final : public ResultPrinter {
public:
    LinePrinter(CheckedOutput& output, bool raw)
        : output_(output)
        , raw_(raw) {}

    void begin(const CheckHeader& header) override;
    void section(const SectionResult& section) override;
    void end() override {}

private:
    void print_line(const std::string& line);

    CheckedOutput& output_;
    bool raw_;
    bool printed_any_ = false;
    std::string line_;  // a result line in code page 1250
    std::string utf8_;  // the line in UTF-8
    std::string shown_; // the line as it is shown
};

// One JSON object a line (JSON Lines) per check, in UTF-8:
// {"vin": "...", "sections": [{"name": "...", "slice": "...", "meaning": "..." or null}]}
// where a meaning is null when the table has no key for the slice.
class JsonPrinter final : public ResultPrinter {
public:
    explicit JsonPrinter(CheckedOutput& output)
        : output_(output) {}

    void begin(const CheckHeader& header) override;
    void section(const SectionResult& section) override;
    void end() override;

private:
    CheckedOutput& output_;
    bool first_section_ = true;
};

} // namespace kestrom::cli
