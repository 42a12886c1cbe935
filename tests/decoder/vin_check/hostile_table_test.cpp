// Hostile decode tables and VIN texts: each gives defaults, its own values or a clear message,
// and never a hang or a crash.
#include "decoder/file/regular_file.h"
#include "decoder/file/utf8_path.h"
#include "tests/decoder/vin_check/hostile_support.h"
#include "tests/support/schematic_table.h"

#include <functional>
#include <optional>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrom::hostile {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using test::schematic_table;

const Lines defaults_for_x = {"VIN:X (dlug.0 sek.0)"};

std::string random_bytes(std::size_t count) {
    std::mt19937 generator(20240101);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

struct UnusableTable {
    const char* name;
    std::function<void()> make;
};

void PrintTo(const UnusableTable& table, std::ostream* out) {
    *out << table.name;
}

class UnusableTableTest : public ScratchDirectoryTest,
                          public ::testing::WithParamInterface<UnusableTable> {};

TEST_P(UnusableTableTest, GivesTheDefaults) {
    GetParam().make();
    EXPECT_EQ(check("X"), defaults_for_x);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, UnusableTableTest,
    ::testing::Values(UnusableTable{"directory",
                                    [] { std::filesystem::create_directory("kestrom.ini"); }},
                      UnusableTable{"empty_file", [] { write_table(""); }},
                      UnusableTable{"nul_bytes", [] { write_table(std::string(1 << 20, '\0')); }},
                      UnusableTable{"random_binary", [] { write_table(random_bytes(1 << 20)); }}),
    [](const auto& info) { return std::string(info.param.name); });

class HostileTableTest : public ScratchDirectoryTest {};

struct LargeTable {
    const char* name;
    std::string filler_start; // each filler line is "klucz=", this and 1,000 characters
    std::size_t size;
};

void PrintTo(const LargeTable& table, std::ostream* out) {
    *out << table.name;
}

class LargeTableTest : public ScratchDirectoryTest,
                       public ::testing::WithParamInterface<LargeTable> {};

TEST_P(LargeTableTest, FindsTheOneKeyAtItsEnd) {
    const std::string filler_line =
        "klucz=" + GetParam().filler_start + std::string(1000, 'w') + "\n";
    std::string table = "[main]\n";
    while (table.size() < GetParam().size) {
        table += filler_line;
    }
    table += "dlug_vin=5";
    write_table(table);
    EXPECT_EQ(check("X"), (Lines{"VIN:X____ (dlug.5 sek.0)"}));
}

// Plain ASCII is taken byte for byte. Letters with diacritics in UTF-8 make the whole file
// convert to code page 1250 first; a smaller file keeps that case quick under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Hostile, LargeTableTest,
                         ::testing::Values(LargeTable{"ascii_100_mb", "", 100'000'000},
                                           LargeTable{"utf8_20_mb", "zażółć gęślą jaźń ",
                                                      20'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check that fails throws `message` and leaves what the receiver held before.
void expect_failing_check(const std::string& message) {
    test::RecordingReceiver receiver;
    receiver.events = {"wynik poprzedniego sprawdzenia"};
    try {
        check_vin("X", receiver);
        ADD_FAILURE() << "the check completed";
    } catch (const VinCheckError& error) {
        EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(receiver.events, Lines{"wynik poprzedniego sprawdzenia"});
}

struct OversizedTable {
    const char* name;
    std::uintmax_t size;
    const char* shown_size; // as the message gives it
};

void PrintTo(const OversizedTable& table, std::ostream* out) {
    *out << table.size << " bytes";
}

class OversizedTableTest : public ScratchDirectoryTest,
                           public ::testing::WithParamInterface<OversizedTable> {};

// Grows ./kestrom.ini to `size` bytes without taking room on the disk. Windows reserves the room
// for the whole size unless the file is marked sparse first.
void make_sparse_table(std::uintmax_t size) {
#ifdef _WIN32
    const HANDLE file = ::CreateFileW(L"kestrom.ini", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    const bool sparse =
        ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr) != 0;
    ::CloseHandle(file);
    ASSERT_TRUE(sparse);
#endif
    std::filesystem::resize_file("kestrom.ini", size);
}

// Sparse files: they take no room on the disk, but reading one would take its whole size in
// memory.
TEST_P(OversizedTableTest, FailsWithAMessageBeforeReading) {
    write_table("[main]\ndlug_vin=5\n");
    make_sparse_table(GetParam().size);
    expect_failing_check("Nie można odczytać tabeli „kestrom.ini” w folderze „" +
                         kestrom::utf8_from_path(std::filesystem::current_path()) + "”: plik ma " +
                         std::string(GetParam().shown_size) + ", więcej niż dopuszczalne 256 MiB.");
}

// A size past 32 bits catches a size cut to a 32-bit count. 64 GiB not on Windows: Wine refuses to
// grow even a sparse file beyond the free room on its disk, so there that case would test the
// disk instead of the reader.
const OversizedTable oversized_tables[] = {
    {"just_over", max_table_file_size + 1, "256,1 MiB"},
    {"four_gibibytes_and_one", (1ull << 32) + 1, "4,1 GiB"},
#ifndef _WIN32
    {"sixty_four_gibibytes", 1ull << 36, "64 GiB"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Hostile, OversizedTableTest, ::testing::ValuesIn(oversized_tables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileTableTest, ReadingStopsAtTheLimitAlsoForAFileThatGrows) {
    write_table("0123456789");
    EXPECT_EQ(read_regular_file("kestrom.ini", 10).bytes, "0123456789");
    const FileContent over = read_regular_file("kestrom.ini", 9);
    EXPECT_EQ(over.status.outcome, FileReadOutcome::too_large);
    EXPECT_EQ(over.status.size, 10u);
    EXPECT_EQ(over.bytes, "");
}

TEST_F(HostileTableTest, ReadingStopsAtTheLimitForAFileThatGrowsWhileRead) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /proc, whose files grow while they are read";
#else
    // A file of /proc says it is empty and then gives its content: as a file that grows would.
    const FileContent grown = read_regular_file("/proc/self/maps", 16);
    EXPECT_EQ(grown.status.outcome, FileReadOutcome::too_large);
    EXPECT_EQ(grown.status.size, 17u);
#endif
}

TEST_F(HostileTableTest, LinesOfOneMegabyte) {
    const std::string megabyte(1 << 20, 'm');
    write_table(";" + megabyte + "\n[" + megabyte + "]\n" + megabyte + "\n" + megabyte +
                "=x\n[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=" + megabyte + "\n" +
                megabyte.substr(0, 1) + "=" + megabyte + "\n");
    const Lines lines = check("m");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], megabyte.substr(0, 2047) + ": " + megabyte.substr(0, 2047));
}

TEST_F(HostileTableTest, HundredThousandSections) {
    std::string table = "[main]\nil_sekcji=100000\ndlug_vin=100000\n";
    for (int n = 1; n <= 100'000; ++n) {
        const std::string number = std::to_string(n);
        table += "[sekcja_" + number + "]\ndlugosc=1\nnazwa=S" + number + "\nA=a" + number + "\n";
    }
    write_table(table);
    const Lines lines = check("");
    ASSERT_EQ(lines.size(), 100'001u);
    EXPECT_EQ(lines[0], "VIN:" + std::string(100'000, '_') + " (dlug.100000 sek.100000)");
    EXPECT_EQ(lines[1], "S1: _ (brak interpretacji)");
    const Lines all_found = check(std::string(100'000, 'A'));
    ASSERT_EQ(all_found.size(), 100'001u);
    EXPECT_EQ(all_found.back(), "S100000: a100000");
}

std::string limit_error(const char* key, const char* value, const char* limit) {
    return "Wartość "s + key + "=" + value +
           " w sekcji [main] tabeli kestrom.ini przekracza dopuszczalne " + limit + ".";
}

struct OverLimit {
    const char* name;
    std::string main_values;
    std::string error;
};

void PrintTo(const OverLimit& limit, std::ostream* out) {
    *out << limit.main_values;
}

class OverLimitTest : public ScratchDirectoryTest,
                      public ::testing::WithParamInterface<OverLimit> {};

TEST_P(OverLimitTest, FailsWithAMessageAndLeavesTheReceiverAlone) {
    write_table("[main]\n" + GetParam().main_values + "\n");
    expect_failing_check(GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, OverLimitTest,
    ::testing::Values(OverLimit{"count_int_max", "il_sekcji=2147483647",
                                limit_error("il_sekcji", "2147483647", "100000")},
                      OverLimit{"count_int_max_hex", "il_sekcji=$7FFFFFFF",
                                limit_error("il_sekcji", "2147483647", "100000")},
                      OverLimit{"count_just_over", "il_sekcji=100001",
                                limit_error("il_sekcji", "100001", "100000")},
                      OverLimit{"length_int_max", "dlug_vin=2147483647",
                                limit_error("dlug_vin", "2147483647", "1000000")},
                      OverLimit{"length_just_over", "dlug_vin=1000001",
                                limit_error("dlug_vin", "1000001", "1000000")},
                      OverLimit{"both_over", "dlug_vin=1000001\nil_sekcji=100001",
                                limit_error("il_sekcji", "100001", "100000")}),
    [](const auto& info) { return std::string(info.param.name); });

struct WithinLimits {
    const char* name;
    std::string main_values;
    std::size_t line_count;
    std::string header_end; // how the header line ends
};

void PrintTo(const WithinLimits& limit, std::ostream* out) {
    *out << limit.main_values;
}

class WithinLimitsTest : public ScratchDirectoryTest,
                         public ::testing::WithParamInterface<WithinLimits> {};

TEST_P(WithinLimitsTest, RunsAsRead) {
    write_table("[main]\n" + GetParam().main_values + "\n");
    const Lines lines = check("X");
    ASSERT_EQ(lines.size(), GetParam().line_count);
    EXPECT_TRUE(lines[0].ends_with(GetParam().header_end)) << lines[0].substr(0, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, WithinLimitsTest,
    ::testing::Values(
        WithinLimits{"count_at_limit", "il_sekcji=100000", 100'001, "X (dlug.0 sek.100000)"},
        WithinLimits{"count_int_min", "il_sekcji=-2147483648", 1, ":X (dlug.0 sek.-2147483648)"},
        WithinLimits{"count_int_min_hex", "il_sekcji=0x80000000", 1, ":X (dlug.0 sek.-2147483648)"},
        WithinLimits{"length_at_limit", "dlug_vin=1000000", 1,
                     ":X" + std::string(999'999, '_') + " (dlug.1000000 sek.0)"},
        WithinLimits{"length_int_min", "dlug_vin=-2147483648", 1, ":X (dlug.-2147483648 sek.0)"},
        WithinLimits{"both_at_limit", "il_sekcji=100000\ndlug_vin=1000000", 100'001,
                     ":X" + std::string(999'999, '_') + " (dlug.1000000 sek.100000)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileTableTest, EveryDlugoscNegativeTakesNothing) {
    write_table("[main]\nil_sekcji=4\ndlug_vin=5\n"
                "[sekcja_1]\ndlugosc=-1\nnazwa=Jeden\n"
                "[sekcja_2]\ndlugosc=-2147483648\nnazwa=Dwa\n=pusty wycinek\n"
                "[sekcja_3]\ndlugosc=$FFFFFFFF\nnazwa=Trzy\n"
                "[sekcja_4]\ndlugosc=0x80000000\nnazwa=Cztery\nABC__=cala reszta\n");
    EXPECT_EQ(check("ABC"), (Lines{"VIN:ABC__ (dlug.5 sek.4)", "Jeden:  (brak interpretacji)",
                                   "Dwa: pusty wycinek", "Trzy:  (brak interpretacji)",
                                   "Cztery:  (brak interpretacji)"}));
}

TEST_F(HostileTableTest, FileReplacedBetweenChecks) {
    const auto table_with_name = [](const std::string& name) {
        return "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=" + name + "\n";
    };
    // The line of the one section, or what came instead of the two lines.
    const auto only_section_line = [] {
        const Lines lines = check("X");
        return lines.size() == 2 ? lines[1] : std::to_string(lines.size()) + " lines";
    };
    write_table(table_with_name("Pierwsza"));
    EXPECT_EQ(only_section_line(), "Pierwsza: X (brak interpretacji)");

    test::write_file("nowa.ini", table_with_name("Druga"));
    std::filesystem::rename("nowa.ini", "kestrom.ini");
    EXPECT_EQ(only_section_line(), "Druga: X (brak interpretacji)");

    write_table(table_with_name("Trzecia, dłuższa niż poprzednia"));
    EXPECT_EQ(only_section_line(),
              "Trzecia, d\xB3u\xBFsza ni\xBF poprzednia: X (brak interpretacji)");

    std::filesystem::remove("kestrom.ini");
    EXPECT_EQ(check("X"), defaults_for_x);

    std::filesystem::create_directory("kestrom.ini");
    EXPECT_EQ(check("X"), defaults_for_x);
}

TEST_F(HostileTableTest, VinOfHundredThousandCharacters) {
    write_table(schematic_table);
    const std::string vin = "XAB" + std::string(100'000 - 3, 'Q');
    EXPECT_EQ(check(vin), (Lines{"VIN:" + vin + " (dlug.3 sek.2)", "Sekcja A: Znaczenie X",
                                 "Sekcja B: Znaczenie AB"}));
}

// Line breaks can never be part of a key, and a NUL ends a key as it would end a zero-terminated
// text; the default meaning shows the whole slice, NUL included. Bytes without a character in
// code page 1250 pass through unchanged.
TEST_F(HostileTableTest, VinWithLineBreaksNulAndBytesOutsideTheCodePage) {
    write_table("[main]\nil_sekcji=6\n"
                "[sekcja_1]\nnazwa=CR\n"
                "[sekcja_2]\nnazwa=LF\n"
                "[sekcja_3]\ndlugosc=2\nnazwa=NUL\n=pusty klucz\n"
                "[sekcja_4]\ndlugosc=2\nnazwa=Spoza\n"
                "[sekcja_5]\nnazwa=Sam NUL\n"
                "[sekcja_6]\ndlugosc=9\nnazwa=Reszta\n");
    const std::string vin = "\r\n\0X\x81\x98\0\xFF"s;
    EXPECT_EQ(check(vin),
              (Lines{"VIN:" + vin + " (dlug.0 sek.6)", "CR: \r (brak interpretacji)",
                     "LF: \n (brak interpretacji)", "NUL: pusty klucz",
                     "Spoza: \x81\x98 (brak interpretacji)", "Sam NUL: \0 (brak interpretacji)"s,
                     "Reszta: \xFF (brak interpretacji)"}));
}

} // namespace
} // namespace kestrom::hostile
