#include "cli/command_line.h"

namespace kestrom::cli {

std::variant<CommandLine, UsageError>
parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine command;
    bool options_ended = false;
    for (const std::string& argument : arguments) {
        if (options_ended || !argument.starts_with('-')) {
            command.vins.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--raw") {
            command.raw = true;
        } else if (argument == "--help" || argument == "-h") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else {
            return UsageError{"nieznana opcja: " + argument};
        }
    }
    return command;
}

} // namespace kestrom::cli
