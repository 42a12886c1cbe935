#pragma once

#include "decoder/file/table_file_status.h"
#include "decoder/reader/check_error.h"
#include "decoder/reader/table_keys.h"
#include "decoder/reader/table_reader.h"
#include "decoder/vin_check/check_result.h"

#include <cstdint>
#include <string_view>

namespace kestrom {

// The decode table that every check reads, relative to the current working directory at the
// moment of the check.
inline constexpr std::string_view decode_table_file_name = "./kestrom.ini";

// What the check takes where the table gives nothing, or a value that does not convert: no
// sections, no filling up, slices of one character and this name.
namespace check_defaults {
inline constexpr std::int32_t section_count = 0;
inline constexpr std::int32_t vin_length = 0;
inline constexpr std::int32_t slice_length = 1;
inline constexpr std::string_view display_name = "(brak nazwy)";
} // namespace check_defaults

// Whether il_sekcji or dlug_vin as read stops the check before it begins: above its limit
// (max_section_count, max_vin_length).
constexpr bool exceeds_limit(std::int32_t value, std::int32_t limit) {
    return value > limit;
}

// Cuts `vin_text` (code page 1250 bytes) into the sections that `table` describes and hands the
// result to `receiver`: the header, then one result per section. Reads, in this order, il_sekcji
// and dlug_vin, then per section dlugosc, nazwa and the slice's key. Throws VinCheckError before
// touching the receiver when the table's il_sekcji or dlug_vin exceeds its limit, or when the
// table file is larger than max_table_file_size.
void check_vin(std::string_view vin_text, TableReader& table, ResultReceiver& receiver);

// The same with a reader opened for decode_table_file_name and released when the check ends.
// Returns how reading the table went: a table that could not be read gives the result of an
// empty table (the header alone), and describe_table_problem of the status says why.
TableFileStatus check_vin(std::string_view vin_text, ResultReceiver& receiver);

// Where a check puts its result lines (header_line, then section_line of each section): emptied
// once, then one line appended at a time.
class LineReceiver {
public:
    virtual ~LineReceiver() = default;
    virtual void clear() = 0;
    virtual void append_line(std::string_view line) = 0;
};

// The checks above, as result lines.
void check_vin(std::string_view vin_text, TableReader& table, LineReceiver& receiver);
TableFileStatus check_vin(std::string_view vin_text, LineReceiver& receiver);

} // namespace kestrom
