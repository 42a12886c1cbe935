#include "cli/command_line.h"

#include "decoder/vin_check/vin_check.h"

#include <array>
#include <string_view>

namespace kestrom::cli {
namespace {

// The options given, by name, for the refusal of those that do not combine.
struct GivenOptions {
    std::vector<std::string_view> names;
    bool has(std::string_view name) const {
        for (const std::string_view given : names) {
            if (given == name) {
                return true;
            }
        }
        return false;
    }
};

// Pairs of options that do not combine, with why where it is not plain: --raw keeps the table's
// bytes, which JSON, a spreadsheet and the keepers' texts do not; each of --explain, --gaps and
// --csv writes a whole output of its own; --check-table decodes nothing.
struct RefusedPair {
    std::string_view first;
    std::string_view second;
    std::string_view reason; // after the message, or empty
};
constexpr std::array<RefusedPair, 13> refused_pairs{{
    {"--raw", "--json", ": JSON jest zawsze w UTF-8"},
    {"--raw", "--explain", ""},
    {"--raw", "--gaps", ""},
    {"--raw", "--csv", ""},
    {"--csv", "--json", ""},
    {"--explain", "--gaps", ""},
    {"--explain", "--csv", ""},
    {"--gaps", "--csv", ""},
    {"--raw", "--check-table", ""},
    {"--json", "--check-table", ""},
    {"--explain", "--check-table", ""},
    {"--gaps", "--check-table", ""},
    {"--csv", "--check-table", ""},
}};

std::optional<UsageError> refused_combination(const GivenOptions& given) {
    for (const RefusedPair& pair : refused_pairs) {
        if (given.has(pair.first) && given.has(pair.second)) {
            return UsageError{std::string(pair.first) + " nie łączy się z " +
                              std::string(pair.second) + std::string(pair.reason)};
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, UsageError>
parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine command;
    GivenOptions given;
    bool options_ended = false;
    for (const std::string& argument : arguments) {
        if (options_ended || !argument.starts_with('-')) {
            command.vins.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--raw") {
            command.raw = true;
            given.names.push_back("--raw");
        } else if (argument == "--json") {
            command.json = true;
            given.names.push_back("--json");
        } else if (argument == "--explain") {
            command.output = DecodeOutput::explain;
            given.names.push_back("--explain");
        } else if (argument == "--gaps") {
            command.output = DecodeOutput::gaps;
            given.names.push_back("--gaps");
        } else if (argument == "--csv" || argument == "--csv=;" || argument == "--csv=,") {
            command.output = DecodeOutput::csv;
            command.csv_separator = argument == "--csv=," ? ',' : ';';
            given.names.push_back("--csv");
        } else if (argument.starts_with("--csv=")) {
            return UsageError{"--csv= przyjmuje tylko „;” albo „,”: " + argument};
        } else if (argument == "--help" || argument == "-h") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (argument == "--check-table") {
            given.names.push_back("--check-table");
        } else {
            return UsageError{"nieznana opcja: " + argument};
        }
    }
    if (auto refused = refused_combination(given)) {
        return *refused;
    }
    if (given.has("--check-table")) {
        if (command.vins.size() > 1) {
            return UsageError{"--check-table sprawdza jeden plik tabeli"};
        }
        command.table_to_check = command.vins.empty() ? std::string(kestrom::decode_table_file_name)
                                                      : command.vins.front();
        command.vins.clear();
    }
    return command;
}

} // namespace kestrom::cli
