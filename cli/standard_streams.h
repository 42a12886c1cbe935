#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrom::cli {

// kestrom-decode reaches its standard output, its standard error and its arguments only through
// these functions; one implementation file per platform (standard_streams_posix.cpp,
// standard_streams_windows.cpp) does what that platform needs.

enum class StandardStream { output, error };

// Called first in main: binary mode on Windows, SIGPIPE handling on POSIX (a closed reader is a
// failed write, never a silent death or an endless batch).
void prepare_standard_streams();

// The arguments after the program's name, as UTF-8 (on Windows read as UTF-16 and converted).
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Writes all of it; false on any failure. write_text takes UTF-8 and, on a Windows console,
// writes UTF-16 through WriteConsoleW; write_bytes passes bytes as they are (--raw).
bool write_text(StandardStream stream, std::string_view utf8);
bool write_bytes(StandardStream stream, std::string_view bytes);

} // namespace kestrom::cli
