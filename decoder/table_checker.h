#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

// Findings for a table given as the bytes of its file, ordered by line, those of the whole file
// first. A table without findings reads exactly as written.
std::vector<TableFinding> check_table_bytes(std::string file_bytes);

// The same for the table file at `path`; a file that cannot be read is one error of the whole
// file.
std::vector<TableFinding> check_table_file(const std::string& path);

} // namespace kestrom
