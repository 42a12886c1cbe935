#pragma once

#include "decoder/checker/finding_sink.h"
#include "decoder/checker/table_facts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrom {

// An integer of the table as the check's integer read yields it.
struct Setting {
    std::int32_t value = 0;
    bool from_table = false; // false when the read falls back to its default
    std::uint32_t line = 0;  // the key's line; 0 when the key is missing
};

struct PendingFinding {
    FindingKind kind;
    std::size_t line;
    FindingSeverity severity;
    std::string message;
};

// What a VIN check will do with a table, and the findings about what it reads: missing keys and
// sections, values that do not convert or exceed a limit, lengths that do not add up. They
// belong to lines that the pass over the lines reaches later, so they wait here, ordered by line.
struct CheckPlan {
    Setting section_count;
    Setting vin_length;
    bool check_runs = true;
    // For sekcja_n at [n - 1]: its slice length, when the check reads that section.
    std::vector<std::optional<std::int32_t>> slice_lengths;
    std::vector<PendingFinding> findings;

    // The slice length of a section that the check reads, by its number.
    std::optional<std::int32_t> slice_length(std::int64_t n) const;
};

CheckPlan plan_check(const TableFacts& facts);

} // namespace kestrom
