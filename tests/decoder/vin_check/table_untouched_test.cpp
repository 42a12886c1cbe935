// The tool never writes the decode table, and never creates it or anything else beside it.
#include "tests/decoder/vin_check/hostile_support.h"

#include <set>

namespace kestrom::hostile {
namespace {

std::set<std::string> directory_entries() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::filesystem::file_time_type modification_time(const char* path) {
    return std::filesystem::last_write_time(path);
}

// VINs that take every path of a check: no slice key, every slice key, a short and a long text.
const std::vector<std::string> vins = {"", "X", "XAB", "Z", "YABQQ", "AB=C;[D]", " _ "};

class TableUntouchedTest : public ScratchDirectoryTest {};

TEST_F(TableUntouchedTest, ManyChecksLeaveTheTableAndTheDirectoryAsTheyWere) {
    write_table("[main]\r\nil_sekcji=3\r\ndlug_vin=3\r\n[sekcja_1]\r\nnazwa=A\r\nX=x\r\n"
                "[sekcja_2]\r\ndlugosc=2\r\nAB=ab\r\n[sekcja_3]\r\nnazwa=\"C\"\r\n");
    const std::string bytes_before = test::read_file("kestrom.ini");
    const auto time_before = modification_time("kestrom.ini");
    const std::set<std::string> entries_before = directory_entries();

    for (int round = 0; round < 200; ++round) {
        for (const std::string& vin : vins) {
            check(vin);
        }
    }

    EXPECT_EQ(test::read_file("kestrom.ini"), bytes_before);
    EXPECT_EQ(modification_time("kestrom.ini"), time_before);
    EXPECT_EQ(directory_entries(), entries_before);
}

TEST_F(TableUntouchedTest, FailingChecksLeaveTheTableAsItWas) {
    write_table("[main]\nil_sekcji=2147483647\n");
    const auto time_before = modification_time("kestrom.ini");
    for (int round = 0; round < 100; ++round) {
        EXPECT_THROW(check("X"), VinCheckError);
    }
    EXPECT_EQ(test::read_file("kestrom.ini"), "[main]\nil_sekcji=2147483647\n");
    EXPECT_EQ(modification_time("kestrom.ini"), time_before);
    EXPECT_EQ(directory_entries(), std::set<std::string>{"kestrom.ini"});
}

TEST_F(TableUntouchedTest, ChecksWithoutATableCreateNothing) {
    for (int round = 0; round < 100; ++round) {
        for (const std::string& vin : vins) {
            check(vin);
        }
    }
    EXPECT_TRUE(directory_entries().empty());
}

} // namespace
} // namespace kestrom::hostile
