#pragma once

#include <string>

namespace kestrom::test {

// The smallest decode table of the README's kind: two sections of 1 and 2 characters, where the
// VIN XAB finds a meaning for each slice:
// "VIN:XAB (dlug.3 sek.2)", "Sekcja A: Znaczenie X", "Sekcja B: Znaczenie AB".
inline const std::string schematic_table =
    "[main]\nil_sekcji=2\ndlug_vin=3\n"
    "[sekcja_1]\ndlugosc=1\nnazwa=Sekcja A\nX=Znaczenie X\n"
    "[sekcja_2]\ndlugosc=2\nnazwa=Sekcja B\nAB=Znaczenie AB\n";

} // namespace kestrom::test
