#include "cli/json_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kestrom::cli::json_string;

struct JsonCase {
    const char* name;
    std::string text;
    std::string json;
};

class JsonString : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonString, EscapesWhatJsonAndTerminalsNeed) {
    EXPECT_EQ(json_string(GetParam().text), GetParam().json);
}

const JsonCase json_cases[] = {
    {"empty", "", R"("")"},
    {"quote_and_backslash", R"(a"b\c)", R"("a\"b\\c")"},
    {"polish_letters_euro_and_four_bytes", "Łódź € \xF0\x9F\x9A\x97",
     "\"Łódź € \xF0\x9F\x9A\x97\""},
    {"nul_does_not_end_the_string", std::string("C\0D", 3), R"("C\u0000D")"},
    {"line_breaks_and_tab_as_unicode_escapes", "a\tb\rc\n", R"("a\u0009b\u000Dc\u000A")"},
    {"escape_sequence", "\x1B[2J\x1B]0;t\x07", R"("\u001B[2J\u001B]0;t\u0007")"},
    {"delete", "a\x7F", R"("a\u007F")"},
    {"c1_control_characters", "\xC2\x80\xC2\x9B\xC2\x9F", R"("\u0080\u009B\u009F")"},
    {"characters_after_c1_stay", "\xC2\xA0\xC2\xBF\xC4\x85", "\"\xC2\xA0\xC2\xBF\xC4\x85\""},
    {"replacement_character_stays", "\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
    // The checked lines are valid UTF-8; a lead byte at the very end is passed on as it is.
    {"lead_byte_of_c1_at_the_end", "a\xC2", "\"a\xC2\""},
};

INSTANTIATE_TEST_SUITE_P(Texts, JsonString, testing::ValuesIn(json_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
