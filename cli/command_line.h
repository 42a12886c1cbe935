#pragma once

#include <string>
#include <variant>
#include <vector>

namespace kestrom::cli {

struct CommandLine {
    bool raw = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> vins; // empty: read them from standard input
};

struct UsageError {
    std::string message; // Polish, UTF-8
};

// Options come before "--"; every other argument, and everything after "--", is a VIN.
std::variant<CommandLine, UsageError> parse_command_line(const std::vector<std::string>& arguments);

} // namespace kestrom::cli
