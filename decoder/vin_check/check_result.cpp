#include "decoder/vin_check/check_result.h"

#include "decoder/reader/table_reader.h"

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
    append_section_line(line, section.name, section.slice,
                        section.meaning ? std::optional<std::string_view>(*section.meaning)
                                        : std::nullopt);
}

void append_section_line(std::string& line, std::string_view name, std::string_view slice,
                         const std::optional<std::string_view>& meaning) {
    line += name;
    line += ": ";
    if (meaning) {
        line += *meaning;
        return;
    }
    // Cut to the length of a read, as the default of a read is; but not at a NUL, which only a VIN
    // from kestrom-decode's standard input can bring and which the line shows.
    const std::size_t room = TableReader::max_text_length;
    line += slice.substr(0, room);
    if (slice.size() < room) {
        line += missing_meaning.substr(0, room - slice.size());
    }
}

} // namespace kestrom
