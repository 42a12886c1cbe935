#pragma once

#include <optional>
#include <string>

namespace kestrom {

// The whole content of a regular file, or nothing when the name does not lead to a readable
// regular file. A directory, a FIFO, a device or a dangling link counts as no file, and none of
// them is ever waited on.
std::optional<std::string> read_regular_file(const std::string& path);

} // namespace kestrom
