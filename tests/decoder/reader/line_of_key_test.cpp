// The parse of a line that a lookup finds beginning with its key: what the parse of the whole line
// gives, for keys and lines built from the pieces that the line syntax tells apart.
#include "decoder/reader/ini_syntax.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// What a lookup of `key` takes from the line: parse_ini_line of the whole line, when it is a key
// line of that name.
std::optional<kestrom::IniLine> expected_line(std::string_view line, std::string_view key) {
    const kestrom::IniLine parsed = kestrom::parse_ini_line(line);
    const bool holds_key = (parsed.kind == kestrom::LineKind::key_value ||
                            parsed.kind == kestrom::LineKind::key_only) &&
                           kestrom::names_match(parsed.name, key);
    return holds_key ? std::optional<kestrom::IniLine>(parsed) : std::nullopt;
}

std::optional<std::string_view> value_of(const kestrom::IniLine& line) {
    return line.kind == kestrom::LineKind::key_value ? std::optional(line.value) : std::nullopt;
}

TEST(LineOfKey, GivesWhatTheParseOfTheWholeLineGives) {
    const std::vector<std::string> keys = {"K", "klucz", "A B", ";k", "[k", "a=b", "x]"};
    const std::vector<std::string> after_key = {"",    " ",     "\t ", "x", " x",
                                                "\0"s, " \0x"s, "]",   "=", " = "};
    const std::vector<std::string> values = {"",     "v",       " v \t",  "'v'",    "\"v\"",
                                             "'v\"", "v\0w"s,   "=v",     "'",      " \0 "s,
                                             "[v]",  "; uwaga", "v \0w"s, "'v' \0"s};
    const std::vector<std::string> ends = {"", "\r\n", "\n", "\rK=inna"};
    for (const std::string& key : keys) {
        // The key as the line may spell it: as asked, and with its first letter in the other case.
        std::string other_case = key;
        other_case[0] ^= 0x20;
        for (const std::string& spelled : {key, other_case}) {
            if (!kestrom::names_match(spelled, key)) {
                continue;
            }
            for (const std::string& middle : after_key) {
                for (const std::string& value : values) {
                    for (const std::string& end : ends) {
                        const std::string text = " \t" + spelled + middle + value + end;
                        const std::size_t line_end = text.find_first_of("\r\n");
                        const std::string_view line = std::string_view(text).substr(0, line_end);
                        const auto parsed = kestrom::parse_line_of_key(text, 2, key);
                        const auto expected = expected_line(line, key);
                        ASSERT_EQ(parsed.holds_key(), expected.has_value()) << text;
                        if (expected) {
                            EXPECT_EQ(parsed.value(), value_of(*expected)) << text;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
