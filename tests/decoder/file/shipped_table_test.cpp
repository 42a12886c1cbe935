#include "decoder/file/shipped_table.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kestrom::FileReadOutcome;

struct HintCase {
    const char* name;
    FileReadOutcome outcome;
    const char* searched_folder;
    const char* shipped_folder;
    const char* hint;
};

class ShippedTableHint : public testing::TestWithParam<HintCase> {};

TEST_P(ShippedTableHint, FollowsOnlyATableFoundMissingWhereAShippedOneIsKnown) {
    kestrom::TableFileStatus status{"./kestrom.ini", GetParam().searched_folder, {}};
    status.read.outcome = GetParam().outcome;
    EXPECT_EQ(kestrom::shipped_table_hint(status, GetParam().shipped_folder, "kestrom-decode"),
              GetParam().hint);
}

const HintCase hint_cases[] = {
    {"missing", FileReadOutcome::missing, "/home/ala/auta", "/usr/share/kestrom",
     "Tabela dołączona do programu jest w folderze „/usr/share/kestrom”: skopiuj z niego plik "
     "kestrom.ini do folderu „/home/ala/auta” albo uruchom kestrom-decode w folderze "
     "„/usr/share/kestrom”."},
    {"read", FileReadOutcome::read, "/home/ala/auta", "/usr/share/kestrom", ""},
    // A table that is there but unreadable is the user's own to mend, not to replace.
    {"no_permission", FileReadOutcome::no_permission, "/home/ala/auta", "/usr/share/kestrom", ""},
    {"not_a_regular_file", FileReadOutcome::not_regular_file, "/home/ala/auta",
     "/usr/share/kestrom", ""},
    {"too_large", FileReadOutcome::too_large, "/home/ala/auta", "/usr/share/kestrom", ""},
    {"no_folder_searched", FileReadOutcome::missing, "", "/usr/share/kestrom", ""},
    {"no_shipped_table", FileReadOutcome::missing, "/home/ala/auta", "", ""},
};

INSTANTIATE_TEST_SUITE_P(ShippedTable, ShippedTableHint, testing::ValuesIn(hint_cases),
                         [](const auto& info) { return info.param.name; });

} // namespace
