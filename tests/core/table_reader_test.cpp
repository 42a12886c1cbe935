#include "decoder/table_reader.h"
#include "tests/support/temporary_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kestrom::IniFileReader;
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
    write_file("kestrom.ini", "[s]\nk=\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("s", "k", "default"), "");
    EXPECT_EQ(reader.read_integer("s", "k", 7), 7);
}

TEST_F(TableReaderTest, IntegerReadSeesTheTrimmedValue) {
    write_file("kestrom.ini", "[s]\na=  12  \nb=\t0x1F\nc=1 2\nd=-0\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_integer("s", "a", -1), 12);
    EXPECT_EQ(reader.read_integer("s", "b", -1), 31);
    EXPECT_EQ(reader.read_integer("s", "c", -1), -1);
    EXPECT_EQ(reader.read_integer("s", "d", -1), 0);
}

TEST_F(TableReaderTest, LongValuesAndDefaultsAreCut) {
    const std::string long_text(3000, 'w');
    write_file("kestrom.ini", "[s]\nk=" + long_text + "\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("s", "k", ""), long_text.substr(0, 2047));
    EXPECT_EQ(reader.read_text("s", "missing", long_text), long_text.substr(0, 2047));
    EXPECT_EQ(reader.read_text("s", "missing", "ab\0cd"s), "ab");
}

TEST_F(TableReaderTest, ValueOfExactlyTheLimitStaysWhole) {
    const std::string text(2047, 'w');
    write_file("kestrom.ini", "[s]\nk=" + text + "\n");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_text("s", "k", ""), text);
}

TEST_F(TableReaderTest, DirectoryCountsAsMissing) {
    std::filesystem::create_directory("a-directory");
    IniFileReader reader("a-directory");
    EXPECT_EQ(reader.read_text("main", "k", "default"), "default");
}

#ifdef _WIN32

TEST_F(TableReaderTest, FifoAndLinksCountAsMissing) {
    GTEST_SKIP() << "Windows has no FIFOs and no /dev/zero, and gives symbolic links only to "
                    "administrators and developer mode";
}

TEST_F(TableReaderTest, LinkToARegularFileIsRead) {
    GTEST_SKIP() << "Windows gives symbolic links only to administrators and developer mode";
}

#else

TEST_F(TableReaderTest, FifoAndLinksCountAsMissing) {
    ASSERT_EQ(mkfifo("a-fifo", 0600), 0);
    std::filesystem::create_symlink("nowhere", "a-dangling-link");
    std::filesystem::create_symlink("/dev/zero", "a-device-link");
    for (const char* name : {"a-fifo", "a-dangling-link", "a-device-link"}) {
        IniFileReader reader(name);
        EXPECT_EQ(reader.read_text("main", "k", "default"), "default") << name;
    }
}

TEST_F(TableReaderTest, LinkToARegularFileIsRead) {
    write_file("real.ini", "[main]\ndlug_vin=17\n");
    std::filesystem::create_symlink("real.ini", "kestrom.ini");
    IniFileReader reader(table_name);
    EXPECT_EQ(reader.read_integer("main", "dlug_vin", 0), 17);
}

#endif

struct EncodingCase {
    const char* name;
    std::string file;
    std::string expected_value; // code page 1250
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class TableEncoding : public testing::TestWithParam<EncodingCase> {
protected:
    TemporaryWorkingDirectory directory;
};

TEST_P(TableEncoding, ValuesReachTheCheckInCodePage1250) {
    write_file("kestrom.ini", GetParam().file);
    IniFileReader reader(table_name);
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
