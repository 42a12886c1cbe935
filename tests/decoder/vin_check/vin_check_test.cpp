#include "decoder/vin_check/vin_check.h"
#include "tests/support/guarded_table.h"
#include "tests/support/recording.h"
#include "tests/support/temporary_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using kestrom::test::LoggingReader;
using kestrom::test::RecordingReceiver;
using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;
using Lines = std::vector<std::string>;

const std::string two_sections = "[main]\r\n"
                                 "il_sekcji=2\r\n"
                                 "dlug_vin=3\r\n"
                                 "\r\n"
                                 "[sekcja_1]\r\n"
                                 "dlugosc=1\r\n"
                                 "nazwa=Sekcja A\r\n"
                                 "X=Znaczenie X\r\n"
                                 "Y=Znaczenie Y\r\n"
                                 "\r\n"
                                 "[sekcja_2]\r\n"
                                 "dlugosc=2\r\n"
                                 "nazwa=Sekcja B\r\n"
                                 "AB=Znaczenie AB\r\n"
                                 "__=Znaczenie __\r\n";

// The lines of a check of `table` saved as kestrom.ini, the emptying first.
Lines check_on_file(const std::string& table, const std::string& vin) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", table);
    RecordingReceiver receiver;
    kestrom::check_vin(vin, receiver);
    return receiver.events;
}

// The lines of a check of `table` held before a page that cannot be read, read as the file reader
// reads a loaded file: a read one byte past the table faults.
Lines check_on_guarded_text(const std::string& table, const std::string& vin) {
    kestrom::test::GuardedTableReader reader(table);
    RecordingReceiver receiver;
    kestrom::check_vin(vin, reader, receiver);
    return receiver.events;
}

// The lines a check hands to its receiver, the emptying first. The file reader answers the reads
// of a section its own way (by the section's number, two keys in one walk), which must give
// exactly what the reads give one by one; so the same check on the file must give the same lines.
Lines check(const std::string& table, const std::string& vin) {
    LoggingReader reader(table);
    RecordingReceiver receiver;
    kestrom::check_vin(vin, reader, receiver);
    EXPECT_EQ(check_on_file(table, vin), receiver.events) << "the check on the file";
    EXPECT_EQ(check_on_guarded_text(table, vin), receiver.events) << "the check on the text";
    return receiver.events;
}

Lines cleared_then(Lines lines) {
    lines.insert(lines.begin(), RecordingReceiver::cleared);
    return lines;
}

struct Example {
    const char* name;
    std::string table;
    std::string vin;
    Lines expected;
};

void PrintTo(const Example& e, std::ostream* os) {
    *os << e.name;
}

class CheckExamples : public testing::TestWithParam<Example> {};

TEST_P(CheckExamples, GiveExactlyTheseLines) {
    EXPECT_EQ(check(GetParam().table, GetParam().vin), cleared_then(GetParam().expected));
}

std::string with_section_count(std::string table, const std::string& count) {
    table.replace(table.find("il_sekcji=2"), 11, "il_sekcji=" + count);
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    TwoSections, CheckExamples,
    testing::Values(
        Example{"whole VIN",
                two_sections,
                "XAB",
                {"VIN:XAB (dlug.3 sek.2)", "Sekcja A: Znaczenie X", "Sekcja B: Znaczenie AB"}},
        Example{"short VIN is filled up",
                two_sections,
                "Z",
                {"VIN:Z__ (dlug.3 sek.2)", "Sekcja A: Z (brak interpretacji)",
                 "Sekcja B: Znaczenie __"}},
        Example{"long VIN is not cut",
                two_sections,
                "YABQQ",
                {"VIN:YABQQ (dlug.3 sek.2)", "Sekcja A: Znaczenie Y", "Sekcja B: Znaczenie AB"}},
        Example{"empty field",
                two_sections,
                "",
                {"VIN:___ (dlug.3 sek.2)", "Sekcja A: _ (brak interpretacji)",
                 "Sekcja B: Znaczenie __"}},
        Example{"typed underscores are like filled ones",
                two_sections,
                "X__",
                {"VIN:X__ (dlug.3 sek.2)", "Sekcja A: Znaczenie X", "Sekcja B: Znaczenie __"}},
        Example{"blanks are characters",
                two_sections,
                " AB",
                {"VIN: AB (dlug.3 sek.2)", "Sekcja A:   (brak interpretacji)",
                 "Sekcja B: Znaczenie AB"}},
        Example{"section beyond the table gets both defaults",
                with_section_count(two_sections, "3"),
                "XAB",
                {"VIN:XAB (dlug.3 sek.3)", "Sekcja A: Znaczenie X", "Sekcja B: Znaczenie AB",
                 "(brak nazwy):  (brak interpretacji)"}},
        Example{"no sections",
                with_section_count(two_sections, "0"),
                "XAB",
                {"VIN:XAB (dlug.3 sek.0)"}},
        Example{"negative section count",
                with_section_count(two_sections, "-2147483648"),
                "",
                {"VIN:___ (dlug.3 sek.-2147483648)"}}));

INSTANTIATE_TEST_SUITE_P(
    MainValues, CheckExamples,
    testing::Values(Example{"no table at all", "", "WPISZ VIN", {"VIN:WPISZ VIN (dlug.0 sek.0)"}},
                    Example{"no table and empty field", "", "", {"VIN: (dlug.0 sek.0)"}},
                    Example{"numbers as read",
                            "[main]\nil_sekcji=-1\ndlug_vin=0\n",
                            "ABC",
                            {"VIN:ABC (dlug.0 sek.-1)"}},
                    Example{"negative length fills nothing",
                            "[main]\ndlug_vin=-5\n",
                            "AB",
                            {"VIN:AB (dlug.-5 sek.0)"}},
                    Example{"hexadecimal values",
                            "[main]\ndlug_vin=$4\nil_sekcji=0x0\n",
                            "AB",
                            {"VIN:AB__ (dlug.4 sek.0)"}},
                    Example{"unconvertible values give the defaults",
                            "[main]\ndlug_vin=4 znaki\nil_sekcji=dwa\n",
                            "AB",
                            {"VIN:AB (dlug.0 sek.0)"}}));

const std::string slicing_table = "[main]\nil_sekcji=4\ndlug_vin=0\n"
                                  "[sekcja_1]\nnazwa=A\n"
                                  "[sekcja_2]\nnazwa=B\ndlugosc=0\n"
                                  "[sekcja_3]\nnazwa=C\ndlugosc=-2147483648\n"
                                  "[sekcja_4]\nnazwa=D\ndlugosc=2\n";

INSTANTIATE_TEST_SUITE_P(
    Slicing, CheckExamples,
    testing::Values(
        Example{"default length 1, then empty slices, then two characters",
                slicing_table,
                "KLA1",
                {"VIN:KLA1 (dlug.0 sek.4)", "A: K (brak interpretacji)", "B:  (brak interpretacji)",
                 "C:  (brak interpretacji)", "D: LA (brak interpretacji)"}},
        Example{"a slice longer than what is left takes the rest",
                "[main]\nil_sekcji=3\n[sekcja_1]\nnazwa=A\ndlugosc=2\n"
                "[sekcja_2]\nnazwa=B\ndlugosc=2147483647\n[sekcja_3]\nnazwa=C\n",
                "KLA1S",
                {"VIN:KLA1S (dlug.0 sek.3)", "A: KL (brak interpretacji)",
                 "B: A1S (brak interpretacji)", "C:  (brak interpretacji)"}},
        Example{"empty name and empty meaning",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=\nK=\n",
                "K",
                {"VIN:K (dlug.0 sek.1)", ": "}},
        Example{"the empty slice finds the empty key",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=A\ndlugosc=0\n=brak znaku\n",
                "K",
                {"VIN:K (dlug.0 sek.1)", "A: brak znaku"}},
        Example{"a slice spelling a key word finds that key",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=Imi\xEA\ndlugosc=5\n",
                "NAZWA",
                {"VIN:NAZWA (dlug.0 sek.1)", "Imi\xEA: Imi\xEA"}},
        // A key ends at a NUL, as a zero-terminated text would, but the line shows the whole
        // slice.
        Example{"a NUL in a slice without a key stays in the default meaning",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=A\ndlugosc=3\n",
                std::string("K\0L", 3),
                {std::string("VIN:K\0L (dlug.0 sek.1)", 22),
                 std::string("A: K\0L (brak interpretacji)", 27)}},
        Example{"a NUL in a slice ends the key it looks up",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=A\ndlugosc=3\nK=Znaczenie K\n",
                std::string("K\0L", 3),
                {std::string("VIN:K\0L (dlug.0 sek.1)", 22), "A: Znaczenie K"}},
        Example{"a long slice's default meaning is cut",
                "[main]\nil_sekcji=1\ndlug_vin=3000\n[sekcja_1]\nnazwa=A\ndlugosc=3000\n",
                "",
                {"VIN:" + std::string(3000, '_') + " (dlug.3000 sek.1)",
                 "A: " + std::string(2047, '_')}}));

// Sections whose lines stand in other orders and spellings than a table editor writes them: each
// key read as if it were read alone, the first line of a key winning, and the first section of a
// number.
INSTANTIATE_TEST_SUITE_P(
    SectionShapes, CheckExamples,
    testing::Values(
        Example{"keys after the slice's key, in another case and with blanks",
                "[main]\nil_sekcji=1\n[sekcja_1]\nKL=Znaczenie KL\n \tNAZWA\t= 'Nazwa'\n"
                "DlugoscX=3\n dlugosc = 2\n",
                "KL",
                {"VIN:KL (dlug.0 sek.1)", "Nazwa: Znaczenie KL"}},
        Example{"the first line of each key wins, one without = too",
                "[main]\nil_sekcji=1\n[sekcja_1]\ndlugosc\ndlugosc=2\nnazwa=A\nnazwa=B\n"
                "K=pierwsze\nk=drugie\n",
                "KL",
                {"VIN:KL (dlug.0 sek.1)", "A: pierwsze"}},
        Example{"comments, a NUL in a key's name and a blank kept before one",
                std::string("[main]\nil_sekcji=1\n[sekcja_1]\n;dlugosc=5\n;nazwa=C\n") +
                    std::string("dlugosc\0x=2\nnazwa \0=N\nnazwa\0 =M\n", 32) + "KL=tak\n",
                "KL",
                {"VIN:KL (dlug.0 sek.1)", "M: tak"}},
        // A slice is asked for as a zero-terminated text: cut at its NUL, then trimmed; the
        // table's own "A \0" keeps its blank and is asked for by no slice.
        Example{"a slice cut at its NUL, then trimmed",
                std::string("[main]\nil_sekcji=1\n[sekcja_1]\ndlugosc=3\nnazwa=N\n") +
                    std::string("A \0=nigdy\nA=jest\n", 16),
                std::string("A \0", 3),
                {std::string("VIN:A \0 (dlug.0 sek.1)", 22), "N: jest"}},
        Example{"a slice that spells a key word, and a slice of blanks",
                "[main]\nil_sekcji=2\n[sekcja_1]\nnazwa=A\ndlugosc=7\n[sekcja_2]\nnazwa=B\n"
                " = pusty klucz\n",
                "DLUGOSC ",
                {"VIN:DLUGOSC  (dlug.0 sek.2)", "A: 7", "B: pusty klucz"}},
        Example{"a slice with a line break finds no key",
                "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=A\ndlugosc=3\nK\rL=nie\nK=nie\n",
                "K\rL",
                {"VIN:K\rL (dlug.0 sek.1)", "A: K\rL (brak interpretacji)"}},
        Example{"the first section of a number, however its header is written",
                "[main]\nil_sekcji=4\n[ SEKCJA_1 ] uwaga\nnazwa=A\n[sekcja_1]\nnazwa=X\n"
                "[sekcja_01]\nnazwa=Y\n[Sekcja_2]\r\nnazwa=B\r[sekcja_4\nnazwa=Z\n"
                "[sekcja_4]\r\n[sekcja_3]\nnazwa=C\n",
                "",
                {"VIN: (dlug.0 sek.4)", "A:  (brak interpretacji)", "B:  (brak interpretacji)",
                 "C:  (brak interpretacji)", "(brak nazwy):  (brak interpretacji)"}}));

struct ResultCase {
    const char* name;
    std::string table;
    std::string vin;
    kestrom::CheckHeader header;
    std::vector<kestrom::SectionResult> sections;
    Lines lines; // what the line receivers get
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckResults : public testing::TestWithParam<ResultCase> {};

// The structured result tells a slice without a key (no meaning) from a key with an empty value,
// and the line receivers get exactly these lines.
TEST_P(CheckResults, GiveTheseSectionsAndTheirLines) {
    const ResultCase& c = GetParam();
    LoggingReader reader(c.table);
    kestrom::test::RecordingResultReceiver results;
    kestrom::check_vin(c.vin, reader, results);
    EXPECT_EQ(results.begin_count, 1);
    EXPECT_EQ(results.header.vin, c.header.vin);
    EXPECT_EQ(results.header.vin_length, c.header.vin_length);
    EXPECT_EQ(results.header.section_count, c.header.section_count);
    ASSERT_EQ(results.sections.size(), c.sections.size());
    for (std::size_t i = 0; i < c.sections.size(); ++i) {
        EXPECT_EQ(results.sections[i].name, c.sections[i].name) << i;
        EXPECT_EQ(results.sections[i].slice, c.sections[i].slice) << i;
        EXPECT_EQ(results.sections[i].meaning, c.sections[i].meaning) << i;
    }
    EXPECT_EQ(check(c.table, c.vin), cleared_then(c.lines));
}

const std::string meanings_table = "[main]\nil_sekcji=5\ndlug_vin=5\n"
                                   "[sekcja_1]\nnazwa=Z kluczem\nK=Znaczenie K\n"
                                   "[sekcja_2]\nnazwa=Bez klucza\nK=Znaczenie K\n"
                                   "[sekcja_3]\nnazwa=Pusta\nK=\n"
                                   "[sekcja_4]\nnazwa=Bez znaku =\nK\nK=nigdy\n";

INSTANTIATE_TEST_SUITE_P(
    Meanings, CheckResults,
    testing::Values(ResultCase{"key, no key, empty value, key without =, no section",
                               meanings_table,
                               "KLKK",
                               {"KLKK_", 5, 5},
                               {{"Z kluczem", "K", "Znaczenie K"},
                                {"Bez klucza", "L", std::nullopt},
                                {"Pusta", "K", ""},
                                {"Bez znaku =", "K", std::nullopt},
                                {"(brak nazwy)", "_", std::nullopt}},
                               {"VIN:KLKK_ (dlug.5 sek.5)", "Z kluczem: Znaczenie K",
                                "Bez klucza: L (brak interpretacji)",
                                "Pusta: ", "Bez znaku =: K (brak interpretacji)",
                                "(brak nazwy): _ (brak interpretacji)"}},
                    ResultCase{"meaning and name cut to 2,047 bytes",
                               "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=" + std::string(3000, 'n') +
                                   "\nX=" + std::string(3000, 'm') + "\n",
                               "X",
                               {"X", 0, 1},
                               {{std::string(2047, 'n'), "X", std::string(2047, 'm')}},
                               {"VIN:X (dlug.0 sek.1)",
                                std::string(2047, 'n') + ": " + std::string(2047, 'm')}},
                    ResultCase{"a slice with a NUL keeps it; the line ends there",
                               "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=A\ndlugosc=3\n",
                               std::string("K\0L", 3),
                               {std::string("K\0L", 3), 0, 1},
                               {{"A", std::string("K\0L", 3), std::nullopt}},
                               {std::string("VIN:K\0L (dlug.0 sek.1)", 22),
                                std::string("A: K\0L (brak interpretacji)", 27)}}));

TEST(CheckReads, TwoReadsThenThreePerSectionInOrder) {
    LoggingReader reader(two_sections);
    RecordingReceiver receiver;
    kestrom::check_vin("XA", reader, receiver);
    EXPECT_EQ(reader.lookups,
              (Lines{"main/il_sekcji", "main/dlug_vin", "sekcja_1/dlugosc", "sekcja_1/nazwa",
                     "sekcja_1/X", "sekcja_2/dlugosc", "sekcja_2/nazwa", "sekcja_2/A_"}));
}

TEST(CheckReads, SectionNamesHaveNoLeadingZeros) {
    LoggingReader reader("[main]\nil_sekcji=12\n[sekcja_01]\nnazwa=never\n");
    RecordingReceiver receiver;
    kestrom::check_vin("", reader, receiver);
    ASSERT_EQ(reader.lookups.size(), 2u + 3u * 12u);
    EXPECT_EQ(reader.lookups[2], "sekcja_1/dlugosc");
    EXPECT_EQ(reader.lookups[2 + 3 * 9], "sekcja_10/dlugosc");
    EXPECT_EQ(reader.lookups.back(), "sekcja_12/");
    ASSERT_EQ(receiver.events.size(), 2u + 12u);
    EXPECT_EQ(receiver.events[2], "(brak nazwy):  (brak interpretacji)");
}

TEST(CheckOnFile, SeesEachEditAndLeavesTheFileAsItWas) {
    TemporaryWorkingDirectory directory;
    write_file("kestrom.ini", two_sections);
    RecordingReceiver first;
    kestrom::check_vin("XAB", first);
    ASSERT_GE(first.events.size(), 2u);
    EXPECT_EQ(first.events[1], "VIN:XAB (dlug.3 sek.2)");

    const std::string edited = with_section_count(two_sections, "1");
    write_file("kestrom.ini", edited);
    RecordingReceiver second;
    kestrom::check_vin("XAB", second);
    EXPECT_EQ(second.events, cleared_then({"VIN:XAB (dlug.3 sek.1)", "Sekcja A: Znaczenie X"}));
    EXPECT_EQ(kestrom::test::read_file("kestrom.ini"), edited);

    std::filesystem::remove("kestrom.ini");
    RecordingReceiver third;
    kestrom::check_vin("XAB", third);
    EXPECT_EQ(third.events, cleared_then({"VIN:XAB (dlug.0 sek.0)"}));
    EXPECT_FALSE(std::filesystem::exists("kestrom.ini"));
}

} // namespace
