#pragma once

#include "decoder/file/table_file_status.h"
#include "decoder/reader/table_reader.h"
#include "decoder/reader/tracing_reader.h"
#include "decoder/vin_check/check_result.h"

#include <string_view>
#include <vector>

namespace kestrom {

// A section's result with the sources of the three reads that made it.
struct SectionExplanation {
    SectionResult result;
    ReadSource slice_length; // dlugosc
    ReadSource display_name; // nazwa
    ReadSource meaning;      // the slice's key
};

// A check's result with the source of every read that made it: where the table said what the
// result says, or that it said nothing there.
struct VinExplanation {
    CheckHeader header;
    ReadSource section_count; // il_sekcji
    ReadSource vin_length;    // dlug_vin
    std::vector<SectionExplanation> sections;
};

// check_vin of `vin_text` with `table`, each part of its result with its source. Throws as
// check_vin throws.
VinExplanation explain_vin(std::string_view vin_text, IniFileReader& table);

// The same with a reader opened for decode_table_file_name; how reading the table went, as
// check_vin returns it.
TableFileStatus explain_vin(std::string_view vin_text, VinExplanation& explanation);

} // namespace kestrom
