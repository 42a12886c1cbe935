#pragma once

#include <cstddef>
#include <string>

namespace kestrom::bench {

// A decode table file's bytes together with a VIN that the table decodes.
struct SampleTable {
    std::string file_bytes; // code page 1250 unless said otherwise, CRLF line breaks
    std::string vin;
    int section_count;
};

// A table shaped like a hand-written one: a 17-character VIN in 11 sections, a few hundred slice
// keys, comments, Polish letters. The meanings are made up; only the shape matters here.
SampleTable realistic_table();

// The same table stored in UTF-8, which every check converts to code page 1250.
SampleTable realistic_utf8_table();

// A table of about `size` bytes: [main], then 11 sections of 3-character slices, each with as
// many slice keys as the size allows. The VIN's slices are keys spread through their sections,
// some near the start, some near the end.
SampleTable synthetic_table(std::size_t size);

// A table of `section_count` short sections, each a 1-character slice with a dozen slice keys,
// about 300 bytes a section: the shape where the cost per section, not per byte, shows.
SampleTable many_sections_table(int section_count);

} // namespace kestrom::bench
