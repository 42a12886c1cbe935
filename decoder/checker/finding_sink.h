#pragma once

#include "decoder/checker/table_checker.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrom {

// The kinds of finding, one per rule of the checker.
enum class FindingKind {
    foreign_encoding,
    unassigned_byte,
    invalid_bytes,
    character_outside_code_page,
    main_missing,
    key_missing,
    not_an_integer,
    over_the_limit,
    no_sections,
    sections_missing,
    lengths_do_not_add_up,
    empty_slice,
    name_missing,
    nul_byte,
    repeated_section,
    unread_section,
    line_without_equals,
    long_value,
    key_before_sections,
    repeated_key,
    keys_not_remembered,
    unread_main_key,
    slice_key_of_wrong_length,
    count_of_kinds
};

// Hands findings on to the receiver, at most max_findings_of_a_kind of each kind; finish() sums
// up the rest of each kind.
class FindingSink {
public:
    explicit FindingSink(FindingReceiver& receiver)
        : receiver_(receiver) {}

    void add(FindingKind kind, std::size_t line, FindingSeverity severity, std::string message) {
        add_made(kind, line, severity, [&message] { return std::move(message); });
    }
    // add() of the text that make_message() gives, made only for a finding that is shown: a table
    // of millions of faulty lines makes the texts of a few.
    template <typename MakeMessage>
    void add_made(FindingKind kind, std::size_t line, FindingSeverity severity,
                  MakeMessage make_message) {
        if (counts_as_shown(kind, line, severity)) {
            receiver_.take({line, severity, make_message()});
        }
    }
    // One finding per kind that went over the cap, on `last_line` so that the order by lines
    // holds.
    void finish(std::size_t last_line);

private:
    // Counts a finding; whether it is among the first max_findings_of_a_kind of its kind.
    bool counts_as_shown(FindingKind kind, std::size_t line, FindingSeverity severity);

    struct KindCount {
        std::uint64_t count = 0;
        std::size_t last_shown_line = 0;
        std::size_t last_line = 0;
        FindingSeverity severity = FindingSeverity::warning;
    };

    FindingReceiver& receiver_;
    std::array<KindCount, static_cast<std::size_t>(FindingKind::count_of_kinds)> kinds_{};
};

} // namespace kestrom
