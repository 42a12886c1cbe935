#pragma once

#include "decoder/file/table_file_status.h"

#include <string>
#include <string_view>

namespace kestrom {

// The folder of the decode table that comes with the program, as the system writes paths
// (UTF-8): on Windows the running program's own folder, which the zip unpacks the table beside;
// elsewhere the install's data folder, share/kestrom beside the program's bin/. Empty when no
// kestrom.ini is there, or when the running program's path is not known.
std::string shipped_table_folder();

// Where the table that comes with the program is and how to use it, in Polish (UTF-8), to follow
// describe_table_problem of a table that the check found missing; `program` names what to start
// ("kestrom-decode", "program"). Empty for a table that is there, one that is not known to be
// missing from a folder (the page's), or where no shipped table is known (`shipped_folder` empty).
std::string shipped_table_hint(const TableFileStatus& status, const std::string& shipped_folder,
                               std::string_view program);

} // namespace kestrom
