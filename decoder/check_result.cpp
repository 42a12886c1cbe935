#include "decoder/check_result.h"

#include "decoder/ini_syntax.h"
#include "decoder/table_reader.h"

#include <string_view>

namespace kestrom {
namespace {

constexpr std::string_view missing_meaning = " (brak interpretacji)";

} // namespace

std::string header_line(const CheckHeader& header) {
    return "VIN:" + header.vin + " (dlug." + std::to_string(header.vin_length) + " sek." +
           std::to_string(header.section_count) + ")";
}

std::string section_line(const SectionResult& section) {
    std::string line;
    append_section_line(line, section);
    return line;
}

void append_section_line(std::string& line, const SectionResult& section) {
    line += section.name;
    line += ": ";
    if (section.meaning) {
        line += *section.meaning;
        return;
    }
    // The default is a zero-terminated text: a NUL in the slice ends it.
    const std::string_view slice = cut_at_nul(section.slice);
    const std::size_t room = TableReader::max_text_length;
    line += slice.substr(0, room);
    if (slice.size() == section.slice.size() && slice.size() < room) {
        line += missing_meaning.substr(0, room - slice.size());
    }
}

} // namespace kestrom
