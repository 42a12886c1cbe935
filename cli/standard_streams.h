#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::cli {

// kestrom-decode reaches its standard streams and its arguments only through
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

// Whether the stream is a terminal (on Windows a console) that a person reads.
bool is_terminal(StandardStream stream);

// Reads from standard input what it holds, at most `size` bytes, waiting only until there is
// something (see ReadSome in input_lines.h): 0 at its end, nothing on a read error. A Windows
// console gives its UTF-16 as UTF-8, and a line that starts with Ctrl-Z ends the input there.
std::optional<std::size_t> read_standard_input(char* buffer, std::size_t size);

} // namespace kestrom::cli
