#pragma once

#include "decoder/checker/check_plan.h"
#include "decoder/checker/finding_sink.h"
#include "decoder/checker/name_index.h"
#include "decoder/checker/table_facts.h"
#include "decoder/reader/ini_syntax.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrom {

// The rules that look at one line at a time, in the order of the lines: each knows where the
// line stands (before any section, in the [main] or a numbered section that the check reads,
// in a section that it ignores) and which earlier line of the same section or key it repeats.
// Only what a check can read is remembered: the first headers of those sections come from the
// facts, and the keys of the section at hand, up to max_remembered_keys, from an index; so the
// rules' memory does not grow with the file.
class LineRules {
public:
    // `text`, `facts` (gathered from `text`) and `plan` must outlive the rules.
    LineRules(std::string_view text, const TableFacts& facts, const CheckPlan& plan);

    void check(std::uint32_t number, std::string_view line, const IniLine& parsed,
               FindingSink& sink);

    enum class Role { outside, main, numbered, ignored };

    // A line as the rules see it.
    struct Line {
        std::uint32_t number;
        std::string_view text;
        const IniLine& parsed;
        Role role;
        std::int32_t slice_length;                       // in a numbered section
        std::int32_t section_count;                      // il_sekcji as the check reads it
        std::optional<std::uint32_t> earlier_header;     // of a repeated section that is read
        bool unread_header;                              // a section that no check reads
        std::optional<NameIndex::FirstLine> earlier_key; // of a repeated key that is read
        bool first_key_not_remembered; // past max_remembered_keys keys of its section
    };

private:
    void enter_section(Line& line);
    void note_key(Line& line);
    std::optional<std::uint32_t> first_header_of_section(std::int64_t n) const;
    bool may_be_read(std::string_view key) const;

    const TableFacts& facts_;
    const CheckPlan& plan_;
    NameIndex keys_; // of the section that the pass is in
    bool keys_full_ = false;
    Role role_ = Role::outside;
    std::int32_t slice_length_ = 0;
};

} // namespace kestrom
