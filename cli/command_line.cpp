#include "cli/command_line.h"

#include "decoder/vin_check/vin_check.h"

namespace kestrom::cli {

std::variant<CommandLine, UsageError>
parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine command;
    bool options_ended = false;
    bool check_table = false;
    for (const std::string& argument : arguments) {
        if (options_ended || !argument.starts_with('-')) {
            command.vins.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--raw") {
            command.raw = true;
        } else if (argument == "--json") {
            command.json = true;
        } else if (argument == "--help" || argument == "-h") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (argument == "--check-table") {
            check_table = true;
        } else {
            return UsageError{"nieznana opcja: " + argument};
        }
    }
    if (command.json && command.raw) {
        return UsageError{"--raw nie łączy się z --json: JSON jest zawsze w UTF-8"};
    }
    if (check_table) {
        if (command.vins.size() > 1) {
            return UsageError{"--check-table sprawdza jeden plik tabeli"};
        }
        if (command.raw || command.json) {
            return UsageError{std::string(command.raw ? "--raw" : "--json") +
                              " nie łączy się z --check-table"};
        }
        command.table_to_check = command.vins.empty() ? std::string(kestrom::decode_table_file_name)
                                                      : command.vins.front();
        command.vins.clear();
    }
    return command;
}

} // namespace kestrom::cli
