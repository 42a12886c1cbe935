#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrom {

// File names are UTF-8 throughout the core, on every system. A std::string handed to
// std::filesystem is taken in the platform's narrow encoding, which on Windows is the ANSI code
// page and not UTF-8, so names cross into and out of std::filesystem only through these.
std::filesystem::path path_from_utf8(std::string_view utf8);
// The path as the system writes it ("\" between its parts on Windows), in UTF-8.
std::string utf8_from_path(const std::filesystem::path& path);

} // namespace kestrom
