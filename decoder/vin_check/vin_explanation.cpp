#include "decoder/vin_check/vin_explanation.h"

#include "decoder/vin_check/vin_check.h"

#include <stdexcept>

namespace kestrom {
namespace {

class CollectedResult final : public ResultReceiver {
public:
    explicit CollectedResult(VinExplanation& explanation)
        : explanation_(explanation) {}

    void begin(const CheckHeader& header) override { explanation_.header = header; }
    void section(const SectionResult& section) override {
        explanation_.sections.emplace_back().result = section;
    }

private:
    VinExplanation& explanation_;
};

// The check reads il_sekcji and dlug_vin, then dlugosc, nazwa and the slice's key of one section
// after another: its reads in that order are the sources of its result.
void attach_sources(const std::vector<ReadSource>& sources, VinExplanation& explanation) {
    constexpr std::size_t header_reads = 2;
    constexpr std::size_t reads_per_section = 3;
    if (sources.size() != header_reads + reads_per_section * explanation.sections.size()) {
        throw std::logic_error("the check's reads do not match its result");
    }
    explanation.section_count = sources[0];
    explanation.vin_length = sources[1];
    auto read = sources.begin() + header_reads;
    for (SectionExplanation& section : explanation.sections) {
        section.slice_length = *read++;
        section.display_name = *read++;
        section.meaning = *read++;
    }
}

} // namespace

VinExplanation explain_vin(std::string_view vin_text, IniFileReader& table) {
    VinExplanation explanation;
    TracingReader reader(table);
    CollectedResult result(explanation);
    check_vin(vin_text, reader, result);
    attach_sources(reader.sources(), explanation);
    return explanation;
}

TableFileStatus explain_vin(std::string_view vin_text, VinExplanation& explanation) {
    IniFileReader table{std::string(decode_table_file_name)};
    explanation = explain_vin(vin_text, table);
    return table.file_status();
}

} // namespace kestrom
