#pragma once

#include "decoder/reader/ini_syntax.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrom {

// What a VIN check reads from a table's text, gathered in one pass over its lines: the first
// [main] and its two integers, and for each numbered section that the check could read
// (sekcja_1 up to the section limit) its first header, its dlugosc and whether it has a nazwa.
// Everything stays a view into the text, and the whole costs at most a few bytes per section
// that the check could read, whatever the text holds.

struct KeyLineFacts {
    std::uint32_t line;
    LineKind kind; // key_value, or key_only: a line without "=" whose read gives the default
    std::string_view value;
};

struct NumberedSectionFacts {
    std::uint32_t header_line = 0; // 0: the table has no such section
    std::optional<KeyLineFacts> length;
    bool has_name = false;
};

struct TableFacts {
    std::optional<std::uint32_t> main_header_line;
    std::optional<KeyLineFacts> section_count;
    std::optional<KeyLineFacts> vin_length;
    std::vector<NumberedSectionFacts> numbered; // sekcja_n at [n - 1], as far as the text has any
};

TableFacts gather_table_facts(std::string_view text);

} // namespace kestrom
