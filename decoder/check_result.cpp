#include "decoder/check_result.h"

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
    std::string line = section.name + ": ";
    if (section.meaning) {
        line += *section.meaning;
    } else {
        line += default_text_as_read(section.slice + std::string(missing_meaning));
    }
    return line;
}

} // namespace kestrom
