#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrom {

// A check's result as the check finds it, from which the result lines are made. Every text is
// code page 1250 bytes.

struct CheckHeader {
    std::string vin;            // as it was cut: filled up with "_" to dlug_vin
    std::int32_t vin_length;    // dlug_vin
    std::int32_t section_count; // il_sekcji
};

struct SectionResult {
    std::string name;  // nazwa, or "(brak nazwy)"; cut as a read cuts it
    std::string slice; // the section's slice of the VIN, as it was cut
    // The value of the slice's key, cut as a read cuts it; empty when the table has no key for
    // the slice (or the key's line has no "=").
    std::optional<std::string> meaning;
};

// Where a check puts its result: begin once, where the result shown before is emptied, then one
// section after another, in order.
class ResultReceiver {
public:
    virtual ~ResultReceiver() = default;
    virtual void begin(const CheckHeader& header) = 0;
    virtual void section(const SectionResult& section) = 0;
};

// "VIN:" + vin + " (dlug." + vin_length + " sek." + section_count + ")"
std::string header_line(const CheckHeader& header);

// name + ": " + (meaning, or slice + " (brak interpretacji)"), that default cut to 2,047 bytes as
// a read cuts it; a NUL in the slice stays in the line.
std::string section_line(const SectionResult& section);
// The same line appended to `line`.
void append_section_line(std::string& line, const SectionResult& section);
// The same from the parts of a result, for a caller that holds them as views.
void append_section_line(std::string& line, std::string_view name, std::string_view slice,
                         const std::optional<std::string_view>& meaning);

} // namespace kestrom
