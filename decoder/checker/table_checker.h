#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrom {

// The table checker, for people who write decode tables: it reads a table the way the VIN check
// does and reports what the check would read differently from what the table seems to say.

enum class FindingSeverity {
    warning, // something in the table is never used, or is used cut or replaced
    error,   // the check runs on defaults or does not run, or a line means nothing
};

struct TableFinding {
    std::size_t line; // counted from 1; 0 for the file as a whole
    FindingSeverity severity;
    std::string message; // Polish, UTF-8
};

// Takes the findings one at a time, as the checker makes them.
class FindingReceiver {
public:
    virtual ~FindingReceiver() = default;
    virtual void take(const TableFinding& finding) = 0;
};

// At most this many findings of one kind are given one by one; the rest are counted and summed
// up in one finding on the file's last line.
inline constexpr std::size_t max_findings_of_a_kind = 100;

// Of one section, at most this many different keys are remembered to find their repeats; the
// first key past them gets a finding that says so. Only the keys that a check can read count:
// il_sekcji and dlug_vin in [main], dlugosc, nazwa and keys as long as the slice in a numbered
// section.
inline constexpr std::size_t max_remembered_keys = 1'000'000;

// Checks a table given as the bytes of its file and hands the findings to `receiver` in the
// order of their lines, those of the whole file first. A table without findings reads exactly as
// written. Findings are handed on as the pass over the lines reaches them. Besides the file's
// bytes, and its text in code page 1250 for a file in UTF-8 or UTF-16, memory stays bounded
// whatever the file holds: a few bytes per section that a check reads, and the keys of one
// section up to max_remembered_keys.
void check_table_bytes(std::string_view file_bytes, FindingReceiver& receiver);

// The same for the table file at `path`; a file that cannot be read is one error of the whole
// file.
void check_table_file(const std::string& path, FindingReceiver& receiver);

} // namespace kestrom
