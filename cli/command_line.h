#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrom::cli {

struct CommandLine {
    bool raw = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> vins; // empty: read them from standard input
};

// Options come before "--"; every other argument, and everything after "--", is a VIN. Nothing
// when an option is unknown.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& arguments);

} // namespace kestrom::cli
