#include "cli/visible_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kestrom::cli::visible_text;

struct VisibleCase {
    const char* name;
    std::string text;
    std::string shown;
};

class VisibleText : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleText, ShowsControlCharactersAndKeepsTheRest) {
    EXPECT_EQ(visible_text(GetParam().text), GetParam().shown);
}

const VisibleCase visible_cases[] = {
    {"plain_ascii", "VIN:XAB (dlug.3 sek.2)", "VIN:XAB (dlug.3 sek.2)"},
    {"polish_letters_and_euro", "Łódź €", "Łódź €"},
    {"escape_sequence_that_clears_the_screen", "\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H"},
    {"title_sequence_with_bell", "\x1B]0;tytu\x07", "\\x1B]0;tytu\\x07"},
    {"nul_in_the_middle_does_not_cut", std::string("C\0D", 3), "C\\x00D"},
    {"tab_cr_lf", "a\tb\rc\n", "a\\x09b\\x0Dc\\x0A"},
    {"delete", "a\x7F", "a\\x7F"},
    {"c1_control_characters", "\xC2\x80\xC2\x9B\xC2\x9F", "\\u0080\\u009B\\u009F"},
    {"first_character_after_c1_stays", "\xC2\xA0", "\xC2\xA0"},
    {"bytes_that_are_not_utf8", "a\xFF\xC5", "a\\xFF\\xC5"},
    {"truncated_sequence_then_ascii", "\xE2\x82z", "\\xE2\\x82z"},
    {"replacement_character_stays", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    {"four_byte_character", "\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},
    // The first and last lead byte of each length.
    {"leads_of_two_bytes", "\xC2\xA0\xDF\xBF", "\xC2\xA0\xDF\xBF"},
    {"leads_of_three_bytes", "\xE0\xA4\x85\xEF\xBF\xBF", "\xE0\xA4\x85\xEF\xBF\xBF"},
    {"first_lead_of_four_bytes", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
    {"last_character_of_unicode", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"beyond_the_last_character", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"lead_byte_that_cannot_lead", "\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},
};

INSTANTIATE_TEST_SUITE_P(Texts, VisibleText, testing::ValuesIn(visible_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Printable ASCII is passed over 16 bytes at a time: whatever stands at any place of a long text
// is shown as it is alone.
TEST(VisibleText, ShowsTheSameWhereverInALongTextItStands) {
    for (const VisibleCase& c : visible_cases) {
        for (const std::size_t before : {1, 15, 16, 17, 31, 40}) {
            const std::string prefix(before, 'p');
            const std::string suffix(33, 's');
            EXPECT_EQ(visible_text(prefix + c.text + suffix), prefix + c.shown + suffix)
                << c.name << " after " << before << " bytes";
        }
    }
}

TEST(VisibleText, TellsPrintableAsciiByEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool printable = byte >= 0x20 && byte < 0x7F;
        for (const std::size_t at : {0, 7, 15, 16, 31, 32, 40}) {
            std::string text(41, 'x');
            text[at] = static_cast<char>(byte);
            EXPECT_EQ(kestrom::cli::is_printable_ascii(text), printable)
                << "byte " << byte << " at " << at;
        }
    }
}

// A text that is part of a longer one ends where its view ends, whatever stands after it.
TEST(VisibleText, EndsWhereTheViewEnds) {
    const std::string longer(80, 'p');
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string_view part = std::string_view(longer).substr(0, length);
        EXPECT_TRUE(kestrom::cli::is_printable_ascii(part)) << length << " bytes";
        EXPECT_EQ(visible_text(part), part) << length << " bytes";
    }
}

} // namespace
