#pragma once

#include "cli/checked_output.h"
#include "cli/result_printers.h"
#include "decoder/vin_check/check_result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrom::cli {

// --gaps: counts, per section, the slices for which the table has no key, as the VINs are checked
// one by one, and writes them when the run ends, most frequent first, each with how many VINs had
// it and the first of them. Its memory grows with the different slices without a key, not with
// the VINs. Text for people, or with `json` one JSON object.
class GapCounter final : public ResultPrinter, private ResultReceiver {
public:
    GapCounter(CheckedOutput& output, bool json)
        : output_(output)
        , json_(json) {}

    TableFileStatus check(std::string_view vin_text) override;
    void finish() override;

    // A slice without a key: how many VINs had it, the first of them (code page 1250), and when
    // it was first seen, which orders slices of equal counts.
    struct Gap {
        std::uint64_t vins = 0;
        std::string first_vin;
        std::uint64_t first_seen = 0;
    };
    struct SectionGaps {
        std::string name; // as the first check gave it
        std::uint64_t vins = 0;
        std::uint64_t without_key = 0;
        std::unordered_map<std::string, Gap> gaps; // by slice
    };

private:
    void begin(const CheckHeader& header) override;
    void section(const SectionResult& section) override;

    void write_text() const;
    void write_json() const;

    CheckedOutput& output_;
    bool json_;
    std::uint64_t vins_ = 0;
    std::vector<SectionGaps> sections_; // of sekcja_n at [n - 1]
    std::string_view vin_;              // the VIN being checked
    std::size_t next_section_ = 0;
};

} // namespace kestrom::cli
