#pragma once

#include "decoder/check_plan.h"
#include "decoder/finding_sink.h"
#include "decoder/ini_syntax.h"
#include "decoder/name_index.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrom {

// The rules that look at one line at a time, in the order of the lines: each knows where the
// line stands (before any section, in the [main] or a numbered section that the check reads,
// in a section that it ignores) and which earlier line of the same section or key it repeats.
class LineRules {
public:
    LineRules(std::string_view text, const CheckPlan& plan);

    void check(std::uint32_t number, std::string_view line, const IniLine& parsed,
               FindingSink& sink);

    enum class Role { outside, main, numbered, ignored };

    // A line as the rules see it.
    struct Line {
        std::uint32_t number;
        std::string_view text;
        const IniLine& parsed;
        Role role;
        std::int32_t slice_length;                          // in a numbered section
        std::int32_t section_count;                         // il_sekcji as the check reads it
        std::optional<NameIndex::FirstLine> earlier_header; // of a repeated section
        bool unread_header;                                 // a section that no check reads
        std::optional<NameIndex::FirstLine> earlier_key;    // of a repeated key
    };

private:
    void enter_section(Line& line);
    void note_key(Line& line);

    const CheckPlan& plan_;
    NameIndex sections_;
    NameIndex keys_; // of the section that the pass is in
    Role role_ = Role::outside;
    std::int32_t slice_length_ = 0;
};

} // namespace kestrom
