#include "decoder/checker/table_checker.h"
#include "decoder/vin_check/vin_explanation.h"
#include "tests/support/recording.h"
#include "tests/support/temporary_directory.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using kestrom::ReadSource;
using kestrom::VinExplanation;
using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;
using Lines = std::vector<std::uint32_t>;

// Lines ended by CR LF, a lone CR and LF, a repeated key and section, a key without "=" and its
// repeat, a section without dlugosc and one that il_sekcji asks for but the table lacks. The
// line numbers are in the comments.
const std::string mixed_table = "[main]\r\n"        // 1
                                "il_sekcji=3\r"     // 2
                                "dlug_vin=4\n"      // 3
                                "[sekcja_1]\n"      // 4
                                "nazwa=A\r\n"       // 5
                                "X=x1\r"            // 6
                                "x=x2\n"            // 7
                                "[Sekcja_1]\r"      // 8
                                "Y=y\n"             // 9
                                "[sekcja_2]\r\n"    // 10
                                "  dlugosc = 2\r\n" // 11
                                "nazwa=B\r\n"       // 12
                                "AB\r\n"            // 13
                                "ab=later\n";       // 14

VinExplanation explained(const std::string& table, const std::string& vin) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", table);
    VinExplanation explanation;
    const kestrom::TableFileStatus status = kestrom::explain_vin(vin, explanation);
    EXPECT_TRUE(status.readable());
    return explanation;
}

struct Expected {
    std::optional<std::uint32_t> header_line;
    std::optional<std::uint32_t> key_line;
    bool has_value;
    Lines repeated_key_lines;
    Lines repeated_header_lines;
};

void expect_source(const ReadSource& source, const Expected& expected) {
    SCOPED_TRACE(source.section + " " + source.key);
    EXPECT_EQ(source.header_line, expected.header_line);
    EXPECT_EQ(source.key_line, expected.key_line);
    EXPECT_EQ(source.value.has_value(), expected.has_value);
    EXPECT_EQ(source.repeated_key_lines, expected.repeated_key_lines);
    EXPECT_EQ(source.repeated_header_lines, expected.repeated_header_lines);
}

TEST(VinExplanation, EachPartOfTheResultWithItsLines) {
    const VinExplanation explanation = explained(mixed_table, "XAB");
    EXPECT_EQ(explanation.header.vin, "XAB_");
    expect_source(explanation.section_count, {1, 2, true, {}, {}});
    expect_source(explanation.vin_length, {1, 3, true, {}, {}});
    ASSERT_EQ(explanation.sections.size(), 3u);

    const auto& first = explanation.sections[0];
    EXPECT_EQ(first.result.meaning, "x1");
    expect_source(first.meaning, {4, 6, true, {7}, {8}});
    EXPECT_EQ(first.meaning.written_key, "X");
    expect_source(first.display_name, {4, 5, true, {}, {8}});
    expect_source(first.slice_length, {4, std::nullopt, false, {}, {8}});

    const auto& second = explanation.sections[1];
    EXPECT_EQ(second.result.slice, "AB");
    EXPECT_FALSE(second.result.meaning);
    expect_source(second.meaning, {10, 13, false, {14}, {}});
    expect_source(second.slice_length, {10, 11, true, {}, {}});
    EXPECT_EQ(second.slice_length.written_key, "dlugosc");
    EXPECT_EQ(second.slice_length.value, "2");

    const auto& third = explanation.sections[2];
    EXPECT_EQ(third.result.name, "(brak nazwy)");
    EXPECT_EQ(third.result.slice, "_");
    expect_source(third.meaning, {std::nullopt, std::nullopt, false, {}, {}});
    EXPECT_EQ(third.meaning.section, "sekcja_3");
    EXPECT_EQ(third.meaning.key, "_");
}

// Every line that the explanation names for a fault of the table is one where the checker finds
// that fault: the two count lines by the same rule.
TEST(VinExplanation, NamesTheLinesOfTheCheckersFindings) {
    const VinExplanation explanation = explained(mixed_table, "XAB");
    const auto& first = explanation.sections[0];
    const auto& second = explanation.sections[1];
    const struct {
        std::uint32_t explained_line;
        std::string finding;
    } cases[] = {
        {first.meaning.repeated_key_lines.at(0), "powtórzony: obowiązuje wiersz 6"},
        {first.meaning.repeated_header_lines.at(0), "czytana jest tylko pierwsza, z wiersza 4"},
        {*first.slice_length.header_line, "brak klucza dlugosc w sekcji [sekcja_1]"},
        {*second.meaning.key_line, "bez „=”"},
        {second.meaning.repeated_key_lines.at(0), "zasłania go wiersz 13"},
        {*explanation.section_count.key_line, "brak sekcji [sekcja_3]"},
    };
    const std::vector<kestrom::TableFinding> findings = kestrom::test::table_findings(mixed_table);
    for (const auto& c : cases) {
        bool found = false;
        for (const kestrom::TableFinding& finding : findings) {
            found = found || (finding.line == c.explained_line &&
                              finding.message.find(c.finding) != std::string::npos);
        }
        EXPECT_TRUE(found) << "line " << c.explained_line << ": " << c.finding;
    }
}

// A table in UTF-8 is read in code page 1250, as the check reads it; its lines stay.
TEST(VinExplanation, LinesOfATableInUtf8) {
    const VinExplanation explanation = explained(
        "\xEF\xBB\xBF[main]\nil_sekcji=1\n\n[sekcja_1]\nnazwa=Łódź\n\xC5\x81=litera\n", "\xA3");
    ASSERT_EQ(explanation.sections.size(), 1u);
    EXPECT_EQ(explanation.sections[0].result.meaning, "litera");
    expect_source(explanation.sections[0].meaning, {4, 6, true, {}, {}});
    expect_source(explanation.vin_length, {1, std::nullopt, false, {}, {}});
}

// The answer of every read is the first line that the explanation names: the explanation of a
// check gives the check's own result.
TEST(VinExplanation, GivesTheChecksOwnResult) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", mixed_table);
    for (const std::string vin : {"XAB", "yZZ", "", "Y"}) {
        kestrom::test::RecordingResultReceiver checked;
        kestrom::check_vin(vin, checked);
        VinExplanation explanation;
        kestrom::explain_vin(vin, explanation);
        ASSERT_EQ(explanation.sections.size(), checked.sections.size()) << vin;
        for (std::size_t i = 0; i < checked.sections.size(); ++i) {
            EXPECT_EQ(explanation.sections[i].result.slice, checked.sections[i].slice);
            EXPECT_EQ(explanation.sections[i].result.meaning, checked.sections[i].meaning);
            EXPECT_EQ(explanation.sections[i].result.name, checked.sections[i].name);
        }
    }
}

// A key without "=" that ends the text, with no line break after it, is still its key's line.
TEST(VinExplanation, AKeyWithoutValueAtTheEndOfTheText) {
    const VinExplanation explanation =
        explained("[main]\nil_sekcji=1\n[sekcja_1]\ndlugosc=2\nAB", "AB");
    ASSERT_EQ(explanation.sections.size(), 1u);
    EXPECT_FALSE(explanation.sections[0].result.meaning);
    expect_source(explanation.sections[0].meaning, {3, 5, false, {}, {}});
}

TEST(VinExplanation, WithoutATableEveryReadHasNoSource) {
    TemporaryWorkingDirectory directory;
    VinExplanation explanation;
    EXPECT_FALSE(kestrom::explain_vin("X", explanation).readable());
    EXPECT_TRUE(explanation.sections.empty());
    expect_source(explanation.section_count, {std::nullopt, std::nullopt, false, {}, {}});
}

TEST(VinExplanation, ATableOverTheLimitsThrowsAsTheCheck) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", "[main]\nil_sekcji=100001\n");
    VinExplanation explanation;
    EXPECT_THROW(kestrom::explain_vin("X", explanation), kestrom::VinCheckError);
}

} // namespace
