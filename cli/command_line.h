#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrom::cli {

struct CommandLine {
    bool raw = false;
    bool json = false; // one JSON object a line instead of the result lines
    bool help = false;
    bool version = false;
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
