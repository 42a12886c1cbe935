#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace {

using kestrom::cli::CommandLine;
using kestrom::cli::parse_command_line;
using kestrom::cli::UsageError;
using Arguments = std::vector<std::string>;

CommandLine parsed(const Arguments& arguments) {
    const auto result = parse_command_line(arguments);
    EXPECT_TRUE(std::holds_alternative<CommandLine>(result));
    return std::get<CommandLine>(result);
}

TEST(CommandLine, OptionsUntilDoubleDashThenVins) {
    const CommandLine command = parsed({"--raw", "KL1", "--", "--raw", "-x"});
    EXPECT_TRUE(command.raw);
    EXPECT_EQ(command.vins, (Arguments{"KL1", "--raw", "-x"}));
}

TEST(CommandLine, NoVinsMeansStandardInput) {
    const CommandLine command = parsed({"--raw"});
    EXPECT_TRUE(command.vins.empty());
}

TEST(CommandLine, EmptyArgumentIsAnEmptyVin) {
    EXPECT_EQ(parsed({""}).vins, Arguments{""});
}

TEST(CommandLine, JsonCombinesWithVinsButNotWithRawOrTableCheck) {
    EXPECT_TRUE(parsed({"--json", "KL1"}).json);
    const Arguments refused[] = {
        {"--json", "--raw"}, {"--raw", "--json"}, {"--json", "--check-table"}};
    for (const Arguments& arguments : refused) {
        const auto result = parse_command_line(arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << arguments[0];
        EXPECT_NE(std::get<UsageError>(result).message.find("nie łączy się z"), std::string::npos);
    }
}

TEST(CommandLine, KeepersOptionsChooseTheOutput) {
    using kestrom::cli::DecodeOutput;
    const struct {
        Arguments arguments;
        DecodeOutput output;
        bool json;
        char separator;
    } cases[] = {
        {{"KL1"}, DecodeOutput::lines, false, ';'},
        {{"--explain", "KL1"}, DecodeOutput::explain, false, ';'},
        {{"--json", "--explain"}, DecodeOutput::explain, true, ';'},
        {{"--gaps"}, DecodeOutput::gaps, false, ';'},
        {{"--gaps", "--json"}, DecodeOutput::gaps, true, ';'},
        {{"--csv"}, DecodeOutput::csv, false, ';'},
        {{"--csv=;"}, DecodeOutput::csv, false, ';'},
        {{"--csv=,"}, DecodeOutput::csv, false, ','},
    };
    for (const auto& c : cases) {
        const CommandLine command = parsed(c.arguments);
        EXPECT_EQ(command.output, c.output) << c.arguments[0];
        EXPECT_EQ(command.json, c.json) << c.arguments[0];
        EXPECT_EQ(command.csv_separator, c.separator) << c.arguments[0];
    }
    EXPECT_EQ(parsed({"--", "--gaps"}).output, DecodeOutput::lines);
}

TEST(CommandLine, KeepersOptionsRefuseWhatTheyDoNotCombineWith) {
    const Arguments refused[] = {
        {"--explain", "--raw"},      {"--gaps", "--raw"},        {"--csv", "--raw"},
        {"--csv", "--json"},         {"--json", "--csv=,"},      {"--explain", "--gaps"},
        {"--gaps", "--csv"},         {"--csv", "--explain"},     {"--explain", "--check-table"},
        {"--check-table", "--gaps"}, {"--csv", "--check-table"},
    };
    for (const Arguments& arguments : refused) {
        const auto result = parse_command_line(arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << arguments[0] << arguments[1];
        EXPECT_NE(std::get<UsageError>(result).message.find("nie łączy się z"), std::string::npos);
    }
    const struct {
        Arguments arguments;
        std::string message;
    } named[] = {
        {{"--json", "--raw"}, "--raw nie łączy się z --json: JSON jest zawsze w UTF-8"},
        {{"--raw", "--explain"}, "--raw nie łączy się z --explain"},
        {{"--gaps", "--json", "--csv"}, "--csv nie łączy się z --json"},
    };
    for (const auto& c : named) {
        const auto result = parse_command_line(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << c.message;
        EXPECT_EQ(std::get<UsageError>(result).message, c.message);
    }
    const auto separator = parse_command_line({"--csv=\t"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(separator));
}

TEST(CommandLine, UnknownOptionIsNamed) {
    const auto result = parse_command_line({"KL1", "-r"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    EXPECT_EQ(std::get<UsageError>(result).message, "nieznana opcja: -r");
}

} // namespace
