#include "decoder/reader/table_reader.h"
#include "tests/support/guarded_table.h"
#include "tests/support/temporary_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

using kestrom::IniFileReader;
using kestrom::test::GuardedTableReader;
using kestrom::test::TemporaryWorkingDirectory;
using kestrom::test::write_file;
using namespace std::string_literals;

constexpr const char* table_name = "./kestrom.ini";

class TableReaderTest : public testing::Test {
protected:
    TemporaryWorkingDirectory directory;
};

TEST_F(TableReaderTest, MissingFileGivesEveryDefault) {
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("main", "nazwa", "(brak nazwy)"), "(brak nazwy)");
    EXPECT_EQ(reader.read_integer("main", "il_sekcji", 0), 0);
    EXPECT_EQ(reader.read_integer("sekcja_1", "dlugosc", 1), 1);
}

TEST_F(TableReaderTest, OpeningTouchesNoFile) {
    IniFileReader reader(table_name);
    write_file("kestrom.ini", "[main]\nil_sekcji=4\n");
    EXPECT_EQ(reader.read_integer("main", "il_sekcji", 0), 4);
    EXPECT_FALSE(std::filesystem::exists("kestrom.ini~"));
}

TEST_F(TableReaderTest, ReadsTheFileOncePerReader) {
    write_file("kestrom.ini", "[main]\nil_sekcji=4\n");
    IniFileReader first(table_name);
    EXPECT_EQ(first.read_integer("main", "il_sekcji", 0), 4);
    write_file("kestrom.ini", "[main]\nil_sekcji=5\n");
    EXPECT_EQ(first.read_integer("main", "il_sekcji", 0), 4);
    IniFileReader second(table_name);
    EXPECT_EQ(second.read_integer("main", "il_sekcji", 0), 5);
}

TEST_F(TableReaderTest, EmptyValueIsTextButNoNumber) {
    write_file("kestrom.ini", "[sekcja_1]\nk=\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("sekcja_1", "k", "default"), "");
    EXPECT_EQ(reader.read_integer("sekcja_1", "k", 7), 7);
}

TEST_F(TableReaderTest, IntegerReadSeesTheTrimmedValue) {
    write_file("kestrom.ini", "[sekcja_1]\na=  12  \nb=\t0x1F\nc=1 2\nd=-0\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_integer("sekcja_1", "a", -1), 12);
    EXPECT_EQ(reader.read_integer("sekcja_1", "b", -1), 31);
    EXPECT_EQ(reader.read_integer("sekcja_1", "c", -1), -1);
    EXPECT_EQ(reader.read_integer("sekcja_1", "d", -1), 0);
}

TEST_F(TableReaderTest, LongValuesAndDefaultsAreCut) {
    const std::string long_text(3000, 'w');
    write_file("kestrom.ini", "[sekcja_1]\nk=" + long_text + "\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("sekcja_1", "k", ""), long_text.substr(0, 2047));
    EXPECT_EQ(reader.read_text("sekcja_1", "missing", long_text), long_text.substr(0, 2047));
    EXPECT_EQ(reader.read_text("sekcja_1", "missing", "ab\0cd"s), "ab");
}

TEST_F(TableReaderTest, ValueOfExactlyTheLimitStaysWhole) {
    const std::string text(2047, 'w');
    write_file("kestrom.ini", "[sekcja_1]\nk=" + text + "\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("sekcja_1", "k", ""), text);
}

#ifdef _WIN32

TEST_F(TableReaderTest, LinkToARegularFileIsRead) {
    GTEST_SKIP() << "Windows gives symbolic links only to administrators and developer mode";
}

#else

TEST_F(TableReaderTest, LinkToARegularFileIsRead) {
    write_file("real.ini", "[main]\ndlug_vin=17\n");
    std::filesystem::create_symlink("real.ini", "kestrom.ini");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_integer("main", "dlug_vin", 0), 17);
}

#endif

// The reads below are answered from the index of a text held before a page that cannot be read,
// as the file reader answers them once it has loaded the file: a read one byte past the table
// faults.

// The reader keeps only the sections that a check can ask for, wherever they stand; a header of
// any other section still ends the section before it.
struct KeptSectionCase {
    const char* name;
    std::string table;
    std::string section;
    std::string key;
    std::string expected;
};

void PrintTo(const KeptSectionCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptSections : public testing::TestWithParam<KeptSectionCase> {};

TEST_P(KeptSections, AnswerAsTheCheckAsks) {
    GuardedTableReader reader(GetParam().table);
    EXPECT_EQ(reader.read_text(GetParam().section, GetParam().key, "(brak)"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, KeptSections,
    testing::Values(
        KeptSectionCase{"main after the numbered sections", "[sekcja_1]\nk=1\n[main]\nk=2", "main",
                        "k", "2"},
        KeptSectionCase{"the last section within the limit", "[sekcja_100000]\nk=1",
                        "sekcja_100000", "k", "1"},
        KeptSectionCase{"a section above the limit is not kept", "[sekcja_100001]\nk=1",
                        "sekcja_100001", "k", "(brak)"},
        KeptSectionCase{"a number with a leading zero is never asked for", "[sekcja_01]\nk=1",
                        "sekcja_01", "k", "(brak)"},
        KeptSectionCase{"nor is section 0", "[sekcja_0]\nk=1", "sekcja_0", "k", "(brak)"},
        // The index makes room for 32 numbered sections at first.
        KeptSectionCase{"a number just past the room of the numbered sections", "[sekcja_1]\nk=1",
                        "sekcja_32", "k", "(brak)"},
        KeptSectionCase{"the last number of that room", "[sekcja_31]\nk=1", "sekcja_31", "k", "1"},
        KeptSectionCase{"nor other names", "[s]\nk=1", "s", "k", "(brak)"},
        KeptSectionCase{"a number too large for any integer", "[sekcja_99999999999]\nk=1",
                        "sekcja_99999999999", "k", "(brak)"},
        KeptSectionCase{"a sign is no number", "[sekcja_+1]\nk=1", "sekcja_+1", "k", "(brak)"},
        KeptSectionCase{"the name is matched as it would be asked", " [ SEKCJA_7\t] uwaga\nk=1",
                        "sekcja_7", "k", "1"},
        KeptSectionCase{"a name cut at NUL", "[main\0x]\nk=1"s, "main", "k", "1"},
        KeptSectionCase{"a blank before a NUL stays in the name", "[sekcja_1 \0]\nk=1"s, "sekcja_1",
                        "k", "(brak)"},
        // Headers that "]" ends, which the index names without a parse of the line.
        KeptSectionCase{"main in capitals", "[MAIN]\nk=1", "main", "k", "1"},
        KeptSectionCase{"main among blanks", "[ main ]\nk=1", "main", "k", "1"},
        KeptSectionCase{"a numbered section among blanks", "[ sekcja_1 ]\nk=1", "sekcja_1", "k",
                        "1"},
        KeptSectionCase{"a number that wraps in 32 bits is not its remainder",
                        "[sekcja_4294967297]\nk=2\n[sekcja_1]\nk=1", "sekcja_1", "k", "1"},
        KeptSectionCase{"a blank before a NUL stays in a key", "[sekcja_1]\nAB \0x=val\nAB=second"s,
                        "sekcja_1", "AB", "second"},
        KeptSectionCase{"a blank before a NUL stays in a value", "[sekcja_1]\nK=abc \0def"s,
                        "sekcja_1", "K", "abc "},
        KeptSectionCase{"a section that is not kept ends the one before",
                        "[sekcja_1]\na=1\n[inna]\nb=2", "sekcja_1", "b", "(brak)"},
        KeptSectionCase{"a section above the limit ends the one before",
                        "[sekcja_1]\na=1\n[sekcja_100001]\nb=2", "sekcja_1", "b", "(brak)"},
        KeptSectionCase{"the first of two [main] sections wins", "[main]\nk=1\n[Main]\nk=2", "main",
                        "k", "1"},
        KeptSectionCase{"the first of two sections of a name wins",
                        "[sekcja_2]\nk=1\n[SEKCJA_2]\nk=2", "sekcja_2", "k", "1"},
        KeptSectionCase{"a repeated section ends the one before",
                        "[sekcja_1]\n[sekcja_2]\nk=1\n[sekcja_1]\nm=2", "sekcja_2", "m", "(brak)"},
        KeptSectionCase{"interleaved sections keep only their first part",
                        "[sekcja_1]\na=1\n[sekcja_2]\nb=2\n[sekcja_1]\nc=3", "sekcja_1", "c",
                        "(brak)"},
        KeptSectionCase{"a key before any header is in no section", "k=1\n[main]\n", "main", "k",
                        "(brak)"}));

// Enough sections that the section table grows several times, with names that differ only in
// letter case from earlier ones: every section finds its own keys.
TEST_F(TableReaderTest, FindsEveryOneOfManySections) {
    std::string table = "[main]\nil_sekcji=3000\n";
    for (int n = 1; n <= 3000; ++n) {
        const std::string number = std::to_string(n);
        table +=
            "[sekcja_" + number + "]\nnazwa=S" + number + "\n[SEKCJA_" + number + "]\nnazwa=X\n";
    }
    GuardedTableReader reader(table);
    EXPECT_EQ(reader.read_integer("main", "il_sekcji", 0), 3000);
    for (int n = 1; n <= 3000; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_EQ(reader.read_text("sekcja_" + number, "nazwa", ""), "S" + number);
    }
}

// A run of blanks before a key that goes on into the next block of 64 bytes, after a block of many
// short lines: the key is found wherever the run crosses the block's end.
TEST_F(TableReaderTest, FindsAKeyAfterBlanksThatCrossABlock) {
    for (std::size_t blanks = 0; blanks <= 140; ++blanks) {
        std::string body;
        for (int line = 0; line < 48; ++line) {
            body += "x\n";
        }
        body += std::string(blanks, blanks % 2 == 0 ? ' ' : '\t') + "KLUCZ=tak\n";
        GuardedTableReader reader("[main]\n" + body + "[sekcja_1]\n" + body);
        ASSERT_EQ(reader.read_text("main", "KLUCZ", "brak"), "tak") << blanks << " blanks";
        ASSERT_EQ(reader.find_in_section(1, "KLUCZ"), "tak") << blanks << " blanks";
    }
}

// The key search looks at 64 bytes at a time for lines that begin with the key's first byte: the
// key's line at every offset in and around a block, after each kind of line break, behind lines
// that begin as it does, and written in another case or after blanks.
TEST_F(TableReaderTest, FindsAKeyLineWhereverItStands) {
    for (const std::string_view line_break : {"\n", "\r", "\r\n"}) {
        for (std::size_t filler = 0; filler <= 70; ++filler) {
            for (const std::string_view key_line : {"KLUCZ=tak", "klucz=tak", " \tKlucz = tak"}) {
                std::string table = "[main]";
                table += line_break;
                table += "KLUCZE=nie";
                table += line_break;
                table += 'K';
                table.append(filler, 'x');
                table += "=nie";
                table += line_break;
                table += key_line;
                table += line_break;
                table += "KLUCZ=drugi";
                GuardedTableReader reader(table);
                ASSERT_EQ(reader.read_text("main", "KLUCZ", "brak"), "tak")
                    << "filler " << filler << ", line " << key_line << ", break of "
                    << line_break.size() << " bytes";
            }
        }
    }
}

// The keys that the check asks every section for answer as any other key, however the question
// spells it, and the first line of each wins; read by the section's number, dlugosc and nazwa are
// found in one walk, each as if it were sought alone, whichever comes first.
TEST_F(TableReaderTest, KnownKeysOfASectionAnswerAsAnyOther) {
    struct Case {
        const char* section;
        const char* table_body;
        std::string key;
        const char* expected;
    };
    const Case cases[] = {
        {"sekcja_1", "nazwa=N\ndlugosc=2\n", "dlugosc", "2"},
        {"sekcja_1", "nazwa=N\ndlugosc=2\n", "nazwa", "N"},
        {"sekcja_1", "dlugosc=2\n dlugosc=3\nNAZWA=N\nnazwa=M\n", "dlugosc", "2"},
        {"sekcja_1", "dlugosc=2\n dlugosc=3\nNAZWA=N\nnazwa=M\n", "nazwa", "N"},
        {"sekcja_1", "nazwa\nnazwa=N\n", "nazwa", "(brak)"},
        {"sekcja_1", "dlugoscx=1\n\tDlugosc\t=\t4\n", " DLUGOSC\t", "4"},
        {"sekcja_1", "nazwa=N\n", "dlugosc", "(brak)"},
        {"sekcja_1", "dlugosc=2\n", "dlugosc\0x"s, "2"},
        {" SEKCJA_1", "dlug_vin=7\nnazwa=N\n", "nazwa", "N"},
        // The slice's key after the walk for dlugosc and nazwa: among the lines it looked at, or
        // after them.
        {"sekcja_1", "A=1\ndlugosc=2\nnazwa=N\n", "A", "1"},
        {"sekcja_1", "dlugosc=2\nnazwa=N\nA=3\n", "a", "3"},
        {"sekcja_1", "; A=x\ndlugosc=2\nnazwa=N\nA=4\n", "A", "4"},
        {"sekcja_1", "dlugosc=2\nnazwa=N\n", "DLUGOSC", "2"},
        {"sekcja_1", "dlugosc=2\nnazwa=N\n", " nazwa\t", "N"},
        {"sekcja_1", "dlugosc=2\n A\nnazwa=N\nA=5\n", "A", "(brak)"},
        {"sekcja_1", "\n\t\ndlugosc=1\nnazwa=N\nA=6\n", "A", "6"},
        {"sekcja_1", "dlugosc=2\nnazwa=N\n=pusty\n", "", "pusty"},
        {"sekcja_1", "dlugosc=2\nnazwa=N\n", "A", "(brak)"},
        {"sekcja_1", "nazwa=N\n", "A", "(brak)"},
        {"main", "dlug_vin=7\nil_sekcji=1\nnazwa=N\n", "il_sekcji", "1"},
        {"main", "dlug_vin=7\nil_sekcji=1\nnazwa=N\n", "DLUG_VIN", "7"},
        {"main", "dlug_vin=7\nil_sekcji=1\nnazwa=N\n", "nazwa", "N"},
    };
    for (const Case& c : cases) {
        const std::string section = std::string(c.section).find("main") != std::string::npos
                                        ? "[main]\n"
                                        : "[main]\n[sekcja_1]\n";
        GuardedTableReader reader(section + c.table_body);
        // Another key of the section first, as the check asks dlugosc before nazwa.
        reader.read_text(c.section, "x", "");
        EXPECT_EQ(reader.read_text(c.section, c.key, "(brak)"), c.expected)
            << c.section << " / " << c.key << " in " << c.table_body;
        EXPECT_EQ(reader.read_text(c.section, c.key, "(brak)"), c.expected) << "asked again";
        if (std::string(c.section).find("main") == std::string::npos) {
            const kestrom::TableReader::SectionKeys keys = reader.find_section_keys(1);
            EXPECT_EQ(keys.slice_length, reader.find_view(c.section, "dlugosc")) << c.table_body;
            EXPECT_EQ(keys.display_name, reader.find_view(c.section, "nazwa")) << c.table_body;
            EXPECT_EQ(reader.find_in_section(1, c.key), reader.find_view(c.section, c.key))
                << c.section << " / " << c.key << " in " << c.table_body;
        }
    }
}

// The reads of numbered sections in another order than the check's: each answers for its own
// section, whatever was asked of another one before.
TEST_F(TableReaderTest, ReadsOfSectionsOutOfTheChecksOrder) {
    GuardedTableReader reader("[main]\n[sekcja_1]\nA=1\ndlugosc=1\nnazwa=N\n"
                              "[sekcja_2]\ndlugosc=2\nnazwa=M\nB=0\nC=0\nA=2\n[sekcja_3]\nA=3\n");
    const kestrom::TableReader::SectionKeys first = reader.find_section_keys(1);
    EXPECT_EQ(first.slice_length, "1");
    EXPECT_EQ(first.display_name, "N");
    EXPECT_EQ(reader.find_in_section(2, "A"), "2");
    EXPECT_EQ(reader.find_in_section(3, "A"), "3");
    EXPECT_EQ(reader.find_in_section(1, "A"), "1");
    const kestrom::TableReader::SectionKeys second = reader.find_section_keys(2);
    EXPECT_EQ(second.slice_length, "2");
    EXPECT_EQ(second.display_name, "M");
    EXPECT_EQ(reader.read_text("sekcja_1", "A", ""), "1");
    EXPECT_EQ(reader.find_in_section(1, "A"), "1");
    EXPECT_EQ(reader.find_in_section(2, "A"), "2");
    EXPECT_EQ(reader.find_section_keys(3).slice_length, std::nullopt);
    EXPECT_EQ(reader.find_in_section(2, "A"), "2");
}

// The search for the slice's key after the walk for dlugosc and nazwa looks at the lines that the
// walk saw, and none outside the section: not a line of the key before every header.
TEST_F(TableReaderTest, SliceKeyAfterTheWalkStaysInItsSection) {
    GuardedTableReader reader(
        "A=poza\n[main]\n[sekcja_1]\ndlugosc=1\nnazwa=N\n[sekcja_2]\nA=inna\n");
    EXPECT_EQ(reader.find_section_keys(1).display_name, "N");
    EXPECT_EQ(reader.find_in_section(1, "A"), std::nullopt);
}

// A table whose last line stops without a line break, wherever it stops: in a key, after it, in its
// value, in blanks, in a header or right after one; among the first lines of a section, which a
// walk looks at one by one, and after many short lines, which the search puts together by masks.
// Held before a page that cannot be read, a table read one byte too far faults here.
TEST(TableEnd, LastLineWithoutALineBreak) {
    struct Case {
        std::string body; // of [sekcja_1], the table's last section
        std::optional<std::string_view> slice_length;
        std::optional<std::string_view> display_name;
        std::optional<std::string_view> slice_key; // A
    };
    const std::string many_lines = [] {
        std::string lines;
        for (int line = 0; line < 48; ++line) {
            lines += "x\n";
        }
        return lines;
    }();
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"dlugosc", std::nullopt, std::nullopt, std::nullopt},
        {"dlugosc \t", std::nullopt, std::nullopt, std::nullopt},
        {"dlugosc=", "", std::nullopt, std::nullopt},
        {"dlugosc=2", "2", std::nullopt, std::nullopt},
        {"dlugosc = 2 \t", "2", std::nullopt, std::nullopt},
        {" \t ", std::nullopt, std::nullopt, std::nullopt},
        {"A=5", std::nullopt, std::nullopt, "5"},
        {"dlugosc=2\nnazwa", "2", std::nullopt, std::nullopt},
        {"dlugosc=2\nnazwa=N", "2", "N", std::nullopt},
        {"dlugosc=2\nA", "2", std::nullopt, std::nullopt},
        {"dlugosc=2\nnazwa=N\nA=1", "2", "N", "1"},
        {"dlugosc=2\nnazwa=N\n   ", "2", "N", std::nullopt},
        {"dlugosc=2\nnazwa=N\nx\ny\n  A=7", "2", "N", "7"},
        {"dlugosc=2\nnazwa=N\nx\ny\n  A", "2", "N", std::nullopt},
        {"dlugosc=2\nnazwa=N\nx\ny\n \t", "2", "N", std::nullopt},
        {"dlugosc=2\nnazwa=N\n" + many_lines + "  A=8", "2", "N", "8"},
        {"dlugosc=2\nnazwa=N\n" + many_lines + "A", "2", "N", std::nullopt},
        {"dlugosc=2\nnazwa=N\n" + many_lines + "   ", "2", "N", std::nullopt},
        {many_lines + "  dlugosc=3", "3", std::nullopt, std::nullopt},
        // A header at the very end: with its "]", or without one, which makes it a line of no key.
        {"dlugosc=2\n[sekcja_2]", "2", std::nullopt, std::nullopt},
        {"dlugosc=2\n[sekcja_2", "2", std::nullopt, std::nullopt},
        {"dlugosc=2\nnazwa=N\n[", "2", "N", std::nullopt},
        {"A=9\n [x\0", std::nullopt, std::nullopt, "9"},
    };
    for (const Case& c : cases) {
        GuardedTableReader reader("[main]\n[sekcja_1]\n" + c.body);
        const kestrom::TableReader::SectionKeys keys = reader.find_section_keys(1);
        EXPECT_EQ(keys.slice_length, c.slice_length) << c.body;
        EXPECT_EQ(keys.display_name, c.display_name) << c.body;
        EXPECT_EQ(reader.find_in_section(1, "A"), c.slice_key) << c.body;
        EXPECT_EQ(reader.find_view("sekcja_1", "A"), c.slice_key) << c.body;
    }
}

struct EncodingCase {
    const char* name;
    std::string file;
    std::string expected_value; // code page 1250
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class TableEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(TableEncoding, ValuesReachTheCheckInCodePage1250) {
    GuardedTableReader reader(GetParam().file);
    EXPECT_EQ(reader.read_text("sekcja_1", "nazwa", "?!"), GetParam().expected_value);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TableEncoding,
    testing::Values(
        EncodingCase{"code page 1250", "[sekcja_1]\r\nnazwa=Pojemno\x9C\xE6\r\n",
                     "Pojemno\x9C\xE6"},
        EncodingCase{"ASCII", "[sekcja_1]\nnazwa=Rok\n", "Rok"},
        EncodingCase{"UTF-8", "[sekcja_1]\nnazwa=Pojemność\n", "Pojemno\x9C\xE6"},
        EncodingCase{"UTF-8 with byte-order mark", "\xEF\xBB\xBF[sekcja_1]\nnazwa=Łódź\n",
                     "\xA3\xF3\x64\x9F"},
        EncodingCase{"byte-order mark on ASCII", "\xEF\xBB\xBF[sekcja_1]\nnazwa=Rok\n", "Rok"},
        EncodingCase{"UTF-8 beyond code page 1250", "[sekcja_1]\nnazwa=Жук ź\n", "??? \x9F"},
        EncodingCase{"UTF-16LE with byte-order mark",
                     "\xFF\xFE[\0s\0e\0k\0c\0j\0a\0_\0\x31\0]\0\n\0n\0a\0z\0w\0a\0=\0\x42\x01\n\0"s,
                     "\xB3"},
        EncodingCase{"invalid UTF-8 is taken byte for byte", "[sekcja_1]\nnazwa=\xB3\xC5\x82\n",
                     "\xB3\xC5\x82"}));

} // namespace
