#include "cli/gap_counter.h"

#include "cli/shown_text.h"
#include "decoder/reader/table_keys.h"

#include <algorithm>
#include <utility>

namespace kestrom::cli {
namespace {

using SliceGap = std::pair<const std::string*, const GapCounter::Gap*>;

// The gaps of a section, most frequent first, and of equal counts the one seen first.
std::vector<SliceGap> most_frequent_first(const GapCounter::SectionGaps& section) {
    std::vector<SliceGap> gaps;
    gaps.reserve(section.gaps.size());
    for (const auto& [slice, gap] : section.gaps) {
        gaps.emplace_back(&slice, &gap);
    }
    std::sort(gaps.begin(), gaps.end(), [](const SliceGap& a, const SliceGap& b) {
        if (a.second->vins != b.second->vins) {
            return a.second->vins > b.second->vins;
        }
        return a.second->first_seen < b.second->first_seen;
    });
    return gaps;
}

} // namespace

TableFileStatus GapCounter::check(std::string_view vin_text) {
    vin_ = vin_text;
    return check_vin(vin_text, static_cast<ResultReceiver&>(*this));
}

void GapCounter::begin(const CheckHeader&) {
    ++vins_;
    next_section_ = 0;
}

void GapCounter::section(const SectionResult& section) {
    if (next_section_ == sections_.size()) {
        sections_.emplace_back().name = section.name;
    }
    SectionGaps& gaps = sections_[next_section_++];
    ++gaps.vins;
    if (section.meaning) {
        return;
    }
    ++gaps.without_key;
    Gap& gap = gaps.gaps[section.slice];
    if (gap.vins++ == 0) {
        gap.first_vin = vin_;
        gap.first_seen = vins_;
    }
}

void GapCounter::finish() {
    if (json_) {
        write_json();
    } else {
        write_text();
    }
}

void GapCounter::write_text() const {
    output_.append("Sprawdzone VIN: " + std::to_string(vins_) + "\n");
    for (std::size_t at = 0; at < sections_.size(); ++at) {
        const SectionGaps& section = sections_[at];
        output_.append("\n[" + table_keys::section_name(static_cast<std::int32_t>(at + 1)) + "] " +
                       shown_text(section.name) + ": bez klucza " +
                       std::to_string(section.without_key) + " z " + std::to_string(section.vins) +
                       " VIN, różnych wycinków bez klucza: " + std::to_string(section.gaps.size()) +
                       "\n");
        for (const auto& [slice, gap] : most_frequent_first(section)) {
            output_.append("  „" + shown_text(*slice) + "”: " + std::to_string(gap->vins) +
                           " VIN, pierwszy: " + shown_text(gap->first_vin) + "\n");
        }
    }
}

// Written a gap at a time, so that a section of a million gaps is not one text in memory.
void GapCounter::write_json() const {
    output_.append("{\"vins\": " + std::to_string(vins_) + ", \"sections\": [");
    for (std::size_t at = 0; at < sections_.size(); ++at) {
        const SectionGaps& section = sections_[at];
        output_.append((at == 0 ? "{\"section\": \"" : ", {\"section\": \"") +
                       table_keys::section_name(static_cast<std::int32_t>(at + 1)) +
                       "\", \"name\": " + json_string_of_cp1250(section.name) +
                       ", \"vins\": " + std::to_string(section.vins) + ", \"without_key\": " +
                       std::to_string(section.without_key) + ", \"gaps\": [");
        bool first = true;
        for (const auto& [slice, gap] : most_frequent_first(section)) {
            output_.append((first ? "{\"slice\": " : ", {\"slice\": ") +
                           json_string_of_cp1250(*slice) +
                           ", \"vins\": " + std::to_string(gap->vins) +
                           ", \"first_vin\": " + json_string_of_cp1250(gap->first_vin) + "}");
            first = false;
        }
        output_.append("]}");
    }
    output_.append("]}\n");
}
} // namespace kestrom::cli
