#include "decoder/reader/table_reader.h"
#include "decoder/text/utf16.h"
#include "tests/support/temporary_directory.h"
#include "window_rules/field_text.h"
#include "window_rules/form_design.h"
#include "window_rules/memo_text.h"
#include "window_rules/readable_colour.h"
#include "window_rules/window_texts.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;

struct TextCase {
    const char* what;
    std::u16string input;
    std::u16string expected;
};

class PastedText : public testing::TestWithParam<TextCase> {};

TEST_P(PastedText, KeepsTheFirstLineWithMoreThanBlanks) {
    EXPECT_EQ(kestrom::vin_from_pasted_text(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PastedText,
    testing::Values(TextCase{"plain", u"KL1SF48DJ9B399347", u"KL1SF48DJ9B399347"},
                    TextCase{"blanks at both ends", u" \t\u00a0KL1SF\u00a0 \t", u"KL1SF"},
                    TextCase{"blank inside stays", u"KL1 SF", u"KL1 SF"},
                    TextCase{"line break after", u"KL1SF\r\nrest", u"KL1SF"},
                    TextCase{"empty and blank lines first", u"\n \t\r\n\u2028\u2029\v\f\u0085KL1",
                             u"KL1"},
                    TextCase{"blank line then blanks", u"  \n  KL1  \n", u"KL1"},
                    TextCase{"only blanks", u" \t\n\u00a0\r\n", u""}, TextCase{"empty", u"", u""},
                    TextCase{"one character", u"K", u"K"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class UpperCase : public testing::TestWithParam<TextCase> {};

TEST_P(UpperCase, IsTheCoresOneUpperCaseAtTheSamePlaces) {
    const std::u16string upper = kestrom::upper_case_keeping_positions(GetParam().input);
    EXPECT_EQ(upper, GetParam().expected);
    EXPECT_EQ(upper.size(), GetParam().input.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpperCase,
    testing::Values(TextCase{"ascii", u"kl1sf48dj", u"KL1SF48DJ"},
                    TextCase{"long s, dotless i, micro", u"k\u017f\u0131\u00b5", u"KSI\u00b5"},
                    TextCase{"Polish", u"z\u0105b \u017c\u00f3\u0142w",
                             u"Z\u0104B \u017b\u00d3\u0141W"},
                    TextCase{"sharp s stays", u"stra\u00dfe", u"STRA\u00dfE"},
                    TextCase{"lone high surrogate stays",
                             u"a\xd800"
                             u"b",
                             u"A\xd800"
                             u"B"},
                    TextCase{"lone low surrogate stays", u"\xdc00z", u"\xdc00Z"},
                    TextCase{"pair stays", u"a\U0001F697b", u"A\U0001F697B"},
                    TextCase{"empty", u"", u""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A field's text that is part of a longer one ends where its view ends, whatever follows it.
TEST(UpperCaseOfAView, EndsWhereTheViewEnds) {
    const std::u16string longer = u"ab\xd800\xdc00"
                                  u"c";
    for (std::size_t length = 0; length <= longer.size(); ++length) {
        const std::u16string_view part = std::u16string_view(longer).substr(0, length);
        EXPECT_EQ(kestrom::upper_case_keeping_positions(part).size(), length);
    }
    EXPECT_EQ(kestrom::upper_case_keeping_positions(std::u16string_view(longer).substr(0, 2)),
              u"AB");
}

TEST(WindowTexts, HostNameOfWebAddresses) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"http://www.zuntar.pl/", "www.zuntar.pl"},
        {"https://example.org", "example.org"},
        {"http://user:secret@host.pl:8080/path?q#f", "host.pl"},
        {"http://host.pl?x=/y", "host.pl"},
        {"http://host.pl#a/b", "host.pl"},
        {"host.pl/path", "host.pl"},
    };
    for (const auto& [address, host] : cases) {
        EXPECT_EQ(kestrom::host_name(address), host) << address;
    }
}

TEST(WindowTexts, CaptionIsTheMakersHostThenTheTitle) {
    EXPECT_EQ(kestrom::window_caption(),
              std::string(kestrom::host_name(KESTROM_MAKER_URL)) + " - Sprawdzanie VIN w Daewoo");
}

TEST(WindowTexts, FailureMessages) {
    EXPECT_EQ(kestrom::failure_message(std::bad_alloc()), "Za mało pamięci.");
    EXPECT_EQ(kestrom::failure_message(std::runtime_error("Coś poszło źle")), "Coś poszło źle");
}

TEST(ReadableColour, KeepsAReadablePreferenceOrTakesTheBetterOfBlackAndWhite) {
    struct Case {
        kestrom::Rgb preferred;
        kestrom::Rgb background;
        kestrom::Rgb expected;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, kestrom::form::memo_background, {0, 0, 0}},
        {{0, 0, 128}, kestrom::form::memo_background, {0, 0, 128}},
        {{255, 255, 255}, kestrom::form::memo_background, {0, 0, 0}},
        {{200, 200, 200}, kestrom::form::memo_background, {0, 0, 0}},
        {{40, 40, 40}, {20, 20, 20}, {255, 255, 255}},
        {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}},
    };
    for (const Case& one : cases) {
        const kestrom::Rgb chosen = kestrom::readable_text_colour(one.preferred, one.background);
        EXPECT_EQ(chosen, one.expected) << one.preferred.red;
        EXPECT_GE(kestrom::contrast_ratio(chosen, one.background), 4.5);
    }
    EXPECT_DOUBLE_EQ(kestrom::contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(kestrom::contrast_ratio({90, 90, 90}, {90, 90, 90}), 1.0);
}

// What a window's memo is told, in order: "clear" and each appended piece.
class RecordingMemo final : public kestrom::MemoWriter {
public:
    void clear() override { events.push_back(u"clear"); }
    void append(std::u16string_view text) override { events.emplace_back(text); }

    std::u16string text() const {
        std::u16string all;
        for (std::size_t i = 1; i < events.size(); ++i) {
            all += events[i];
        }
        return all;
    }

    std::vector<std::u16string> events;
};

const std::string table = "[main]\r\nil_sekcji=2\r\ndlug_vin=3\r\n\r\n"
                          "[sekcja_1]\r\ndlugosc=1\r\nnazwa=Sekcja A\r\nX=Znaczenie \xb9\r\n\r\n"
                          "[sekcja_2]\r\ndlugosc=2\r\nnazwa=Sekcja B\r\nAB=Znaczenie AB\r\n";

TEST(CheckIntoMemo, LinesWithTheMemosLineBreaks) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", table);
    for (const std::u16string line_break : {u"\n", u"\r\n"}) {
        RecordingMemo memo;
        EXPECT_EQ(kestrom::check_into_memo(u"XAB", line_break, memo), u"");
        ASSERT_EQ(memo.events.size(), 2U);
        EXPECT_EQ(memo.events[0], u"clear");
        EXPECT_EQ(memo.events[1], u"VIN:XAB (dlug.3 sek.2)" + line_break +
                                      u"Sekcja A: Znaczenie \u0105" + line_break +
                                      u"Sekcja B: Znaczenie AB" + line_break);
    }
}

TEST(CheckIntoMemo, FieldTextGoesThroughCodePage1250) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", "[main]\r\nil_sekcji=1\r\ndlug_vin=2\r\n[sekcja_1]\r\ndlugosc=2\r\n"
                              "nazwa=S\r\n\xa5?=Ą i coś\r\n");
    RecordingMemo memo;
    EXPECT_EQ(kestrom::check_into_memo(u"\u0104\U0001F697", u"\n", memo), u"");
    EXPECT_EQ(memo.text(), u"VIN:\u0104? (dlug.2 sek.1)\nS: \u00c4\u201e i co\u0139\u203a\n");
}

TEST(CheckIntoMemo, LongResultsComeInPiecesThatMakeTheWholeText) {
    TemporaryWorkingDirectory directory;
    std::string many = "[main]\r\nil_sekcji=5000\r\ndlug_vin=5000\r\n";
    std::u16string expected = u"VIN:" + std::u16string(5000, u'_') + u" (dlug.5000 sek.5000)\n";
    for (int section = 1; section <= 5000; ++section) {
        many += "[sekcja_" + std::to_string(section) + "]\r\ndlugosc=1\r\nnazwa=Sekcja " +
                std::to_string(section) + "\r\n_=pusto\r\n";
    }
    write_file("kestrom.ini", many);
    RecordingMemo memo;
    EXPECT_EQ(kestrom::check_into_memo(u"", u"\n", memo), u"");
    ASSERT_GE(memo.events.size(), 3U); // clear, then more than one piece
    EXPECT_EQ(memo.events[0], u"clear");
    for (std::size_t i = 1; i + 1 < memo.events.size(); ++i) {
        EXPECT_GE(memo.events[i].size(), 64U * 1024U);
    }
    const std::u16string text = memo.text();
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_TRUE(text.ends_with(u"\nSekcja 4999: pusto\nSekcja 5000: pusto\n"));
}

TEST(CheckIntoMemo, MissingTableGivesTheHeaderAndSaysWhy) {
    TemporaryWorkingDirectory directory;
    RecordingMemo memo;
    const std::string problem =
        kestrom::utf8_from_utf16(kestrom::check_into_memo(u"XAB", u"\n", memo));
    EXPECT_EQ(memo.events, (std::vector<std::u16string>{u"clear", u"VIN:XAB (dlug.0 sek.0)\n"}));
    EXPECT_NE(problem.find("kestrom.ini"), std::string::npos) << problem;
    EXPECT_NE(problem.find("plik nie istnieje"), std::string::npos) << problem;
}

TEST(CheckIntoMemo, ACheckThatCannotRunLeavesTheMemoAndSaysWhy) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", "[main]\r\nil_sekcji=100001\r\ndlug_vin=3\r\n");
    RecordingMemo memo;
    EXPECT_FALSE(kestrom::check_into_memo(u"XAB", u"\n", memo).empty());
    EXPECT_TRUE(memo.events.empty());
}

// The page's check: the table that it names, read as the working folder's is; a table that
// cannot be read is told by the reader's status, a check that cannot run by the text returned.
TEST(CheckIntoMemo, WithAGivenTableReadsThatTable) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", "[main]\r\nil_sekcji=100001\r\ndlug_vin=3\r\n");
    write_file("chosen.ini", table);
    kestrom::IniFileReader chosen("chosen.ini");
    RecordingMemo memo;
    EXPECT_EQ(kestrom::check_into_memo(u"XAB", chosen, u"\n", memo), u"");
    EXPECT_EQ(memo.text(), u"VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie \u0105\nSekcja B: "
                           u"Znaczenie AB\n");
    EXPECT_TRUE(chosen.file_status().readable());

    kestrom::IniFileReader missing("missing.ini");
    RecordingMemo header_only;
    EXPECT_EQ(kestrom::check_into_memo(u"XAB", missing, u"\n", header_only), u"");
    EXPECT_EQ(header_only.text(), u"VIN:XAB (dlug.0 sek.0)\n");
    EXPECT_FALSE(missing.file_status().readable());

    kestrom::IniFileReader over_the_limit("kestrom.ini");
    RecordingMemo untouched;
    const std::string failure = kestrom::utf8_from_utf16(
        kestrom::check_into_memo(u"XAB", over_the_limit, u"\n", untouched));
    EXPECT_NE(failure.find("100001"), std::string::npos) << failure;
    EXPECT_TRUE(untouched.events.empty());
}

} // namespace
