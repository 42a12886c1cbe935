#pragma once

#include <cstddef>
#include <memory>

namespace kestrom::bench {

// The least that any reader of a table does: read the whole file at `path` into `content` (a new
// buffer when `capacity` is too small for it, not zero-filled) and count its line feeds, plainly,
// one memchr call per line.
std::size_t count_line_feeds(const char* path, std::unique_ptr<char[]>& content,
                             std::size_t& capacity);

} // namespace kestrom::bench
