#pragma once

#include "decoder/checker/finding_sink.h"
#include "decoder/reader/table_index.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrom {

// An integer of the table as the check's integer read yields it.
struct Setting {
    std::int32_t value = 0;
    bool from_table = false;   // false when the read falls back to its default
    std::size_t line_byte = 0; // when from_table: a byte of the line of its key
};

// A finding about a line that the pass over the lines has not reached yet, known by a byte of that
// line: the lookups that find what a check reads give where they found it, not line numbers.
struct PendingFinding {
    FindingKind kind;
    std::optional<std::size_t> line_byte; // none for a finding about the whole file
    FindingSeverity severity;
    std::string message;
};

// What a VIN check will do with a table, and the findings about what it reads: missing keys and
// sections, values that do not convert or exceed a limit, lengths that do not add up. It is read
// by the check's own lookups, which look at the headers and the lines of the keys asked for. The
// findings belong to lines that the pass over the lines reaches later, so they wait here, ordered
// by where their lines stand.
struct CheckPlan {
    Setting section_count;
    Setting vin_length;
    bool check_runs = true;
    // For sekcja_n at [n], as the table's index keeps it: its slice length, when the check reads
    // that section; [0] holds none.
    std::vector<std::optional<std::int32_t>> slice_lengths;
    std::vector<PendingFinding> findings;

    // The slice length of a section that the check reads, by its number.
    std::optional<std::int32_t> slice_length(std::int64_t n) const;
};

CheckPlan plan_check(const TableIndex& index);

} // namespace kestrom
