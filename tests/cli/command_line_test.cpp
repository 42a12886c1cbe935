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

TEST(CommandLine, UnknownOptionIsNamed) {
    const auto result = parse_command_line({"KL1", "-r"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    EXPECT_EQ(std::get<UsageError>(result).message, "nieznana opcja: -r");
}

} // namespace
