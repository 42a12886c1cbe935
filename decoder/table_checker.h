#pragma once

#include <cstddef>
#include <string>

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

// Checks a table given as the bytes of its file and hands the findings to `receiver` in the
// order of their lines, those of the whole file first. A table without findings reads exactly as
// written. Findings are handed on as the pass over the lines reaches them, and memory stays
// within a small multiple of the file's size whatever the file holds.
void check_table_bytes(std::string file_bytes, FindingReceiver& receiver);

// The same for the table file at `path`; a file that cannot be read is one error of the whole
// file.
void check_table_file(const std::string& path, FindingReceiver& receiver);

} // namespace kestrom
