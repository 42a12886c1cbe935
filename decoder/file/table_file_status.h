#pragma once

#include "decoder/file/regular_file.h"

#include <cstddef>
#include <string>

namespace kestrom {

// A decode table file above this size is refused rather than read: loading it whole would cost
// seconds and as much memory as it has bytes at every check, or end the program for want of
// memory. Decode tables are kilobytes; the limit leaves room for any that a script might write.
inline constexpr std::size_t max_table_file_size = 256 * 1024 * 1024;

// How the reading of a decode table file went, kept so that a front end can say why a check
// found no table.
struct TableFileStatus {
    std::string file_name; // as it was opened, "./kestrom.ini" for a check
    std::string folder;    // the absolute path of the folder that holds it, as it was then,
                           // written as the system writes paths
    FileReadStatus read;

    bool readable() const { return read.outcome == FileReadOutcome::read; }
};

// The status of reading `file_name`, with its folder taken from the current working directory.
TableFileStatus table_file_status(std::string file_name, const FileReadStatus& read);

// Why a table file could not be read, in Polish (UTF-8), to end a sentence: "plik nie istnieje",
// "to folder, a nie zwykły plik", "plik ma 286,2 MiB, więcej niż dopuszczalne 256 MiB" (the one
// message for a table too large). Empty for a file that was read.
std::string describe_read_problem(const FileReadStatus& read);

// The one message for a table that could not be read, in Polish (UTF-8), for the window, the
// command line and the web page: it names the file, its folder and the reason. A folder that is
// not known (empty: a file that a browser hands over has none) is left out. Empty for a table
// that was read.
std::string describe_table_problem(const TableFileStatus& status);

} // namespace kestrom
