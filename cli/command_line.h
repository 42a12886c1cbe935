#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrom::cli {

// What a decode run writes for each VIN read.
enum class DecodeOutput {
    lines,   // the result lines, as the window shows them
    explain, // --explain: each result line followed by where in the table it came from
    gaps,    // --gaps: no result per VIN; at the end, per section, the slices without a key
    csv,     // --csv: one row per VIN, one column per section
};

struct CommandLine {
    bool raw = false;
    bool json = false; // one JSON object a line instead of the result lines
    bool help = false;
    bool version = false;
    DecodeOutput output = DecodeOutput::lines;
    char csv_separator = ';';                  // --csv=, chooses ","
    std::vector<std::string> vins;             // empty: read them from standard input
    std::optional<std::string> table_to_check; // --check-table: check this file, decode nothing
};

struct UsageError {
    std::string message; // Polish, UTF-8
};

// Options come before "--"; every other argument, and everything after "--", is a VIN, or with
// --check-table the one table file to check (default ./kestrom.ini).
std::variant<CommandLine, UsageError> parse_command_line(const std::vector<std::string>& arguments);

} // namespace kestrom::cli
