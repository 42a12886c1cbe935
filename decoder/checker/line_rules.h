#pragma once

#include "decoder/checker/check_plan.h"
#include "decoder/checker/finding_sink.h"
#include "decoder/checker/name_index.h"
#include "decoder/reader/ini_syntax.h"
#include "decoder/reader/table_index.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrom {

// The rules that look at one line at a time, in the order of the lines: each knows where the
// line stands (before any section, in the [main] or a numbered section that the check reads,
// in a section that it ignores) and which earlier line of the same section or key it repeats.
// Only what a check can read is remembered: which headers of those sections come first the table's
// index tells, the lines of those headers are kept as the pass reaches them, and the keys of the
// section at hand, up to max_remembered_keys, in a name index; so the rules' memory does not grow
// with the file.
class LineRules {
public:
    // `index` (of the text) and `plan` must outlive the rules.
    LineRules(const TableIndex& index, const CheckPlan& plan);

    // The rules of the line numbered `number`, after which the line at `next_line` begins.
    void check(std::uint32_t number, std::string_view line, std::size_t next_line,
               const IniLine& parsed, FindingSink& sink);

    enum class Role { outside, main, numbered, ignored };

    // What a section header tells the rules.
    struct HeaderFacts {
        std::optional<std::uint32_t> earlier_header; // of a repeated section that is read
        bool unread_header = false;                  // a section that no check reads
    };

    // What a key line tells the rules.
    struct KeyFacts {
        std::optional<NameIndex::FirstLine> earlier_key; // of a repeated key that is read
        bool first_key_not_remembered = false; // past max_remembered_keys keys of its section
    };

    // A line as the rules see it, in the section that it stands in or opens.
    struct Line {
        std::uint32_t number;
        std::string_view text;
        const IniLine& parsed;
        Role role;
        std::int32_t slice_length;  // in a numbered section
        std::int32_t section_count; // il_sekcji as the check reads it
        const HeaderFacts& header;  // of a section header
        const KeyFacts& key;        // of a key line
    };

private:
    // Enters the section whose header, numbered `number`, is `parsed`.
    HeaderFacts enter_section(std::uint32_t number, const IniLine& parsed, std::size_t next_line);
    // For the header numbered `line_number` of a section that the index keeps as `body`: the line
    // of the first header of that name, when that is an earlier one. The first is remembered in
    // `first_line` when the pass reaches it.
    static std::optional<std::uint32_t> earlier_header(const TableIndex::SectionBody& body,
                                                       std::size_t next_line,
                                                       std::uint32_t line_number,
                                                       std::uint32_t& first_line);
    // Where the line of the first header of sekcja_n is remembered.
    std::uint32_t& numbered_header_line(std::int32_t n);
    // For a key line in [main] or a numbered section that the check reads.
    KeyFacts note_key(std::uint32_t number, const IniLine& parsed);
    bool may_be_read(std::string_view key) const;

    const TableIndex& index_;
    const CheckPlan& plan_;
    std::uint32_t main_header_line_ = 0;               // 0 until the pass reaches it
    std::vector<std::uint32_t> numbered_header_lines_; // of sekcja_n at [n], alike
    NameIndex keys_;                                   // of the section that the pass is in
    bool keys_full_ = false;
    Role role_ = Role::outside;
    std::int32_t slice_length_ = 0;
};

} // namespace kestrom
