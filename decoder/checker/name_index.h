#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrom {

// The first line on which each name of a text stood, names matched as the table reader matches
// them (ASCII letters regardless of case). The names are views into the text, which must
// outlive the index; an entry costs 12 bytes, so that even a file of millions of names keeps
// the index within a small multiple of its size.
class NameIndex {
public:
    struct FirstLine {
        std::uint32_t number;
        bool flagged; // what the caller said of that line when it added it
    };

    explicit NameIndex(std::string_view text);

    // The first line of `name` if it was added before; otherwise adds it with this line.
    std::optional<FirstLine> find_or_add(std::string_view name, std::uint32_t line_number,
                                         bool flagged);
    // The first line of `name` if it was added before.
    std::optional<FirstLine> find(std::string_view name) const;
    // How many names have been added.
    std::size_t size() const { return used_; }

    // Forgets every name, and the room they took.
    void clear();

private:
    struct Slot {
        std::uint32_t name_begin;
        std::uint32_t name_size; // empty_slot when the slot is free
        std::uint32_t line;      // the line number, and the flag in the top bit
    };
    static constexpr std::uint32_t empty_slot = UINT32_MAX;
    static constexpr std::size_t initial_slots = 16;

    std::size_t probe(std::string_view name) const;
    void grow();

    std::string_view text_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace kestrom
