#pragma once

#include "cli/checked_output.h"
#include "cli/result_printers.h"
#include "decoder/vin_check/vin_explanation.h"

#include <string>
#include <string_view>

namespace kestrom::cli {

// --explain: the result lines, each followed by lines that begin with two spaces and say where in
// the table its parts came from: the section's header line, the key's line and the key as the
// line writes it, or that the section or the key is missing, and the repeats that were passed
// over. The checks apart by an empty line, UTF-8 with control characters made visible.
class ExplainLinePrinter final : public ResultPrinter {
public:
    explicit ExplainLinePrinter(CheckedOutput& output)
        : output_(output) {}

    TableFileStatus check(std::string_view vin_text) override;

private:
    CheckedOutput& output_;
    bool printed_any_ = false;
};

// --explain --json: the objects of --json, each part with its source as fields of its own:
// "section_count_source" and "vin_length_source" of the check, and "length_source",
// "name_source" and "meaning_source" of each section, beside "length", the slice length read.
class ExplainJsonPrinter final : public ResultPrinter {
public:
    explicit ExplainJsonPrinter(CheckedOutput& output)
        : output_(output) {}

    TableFileStatus check(std::string_view vin_text) override;

private:
    CheckedOutput& output_;
};

// The explanation lines of one read: "  " + role + ": " + where it was found, and a line feed.
std::string source_line(std::string_view role, const ReadSource& source);

} // namespace kestrom::cli
