#pragma once

#include "decoder/ini_syntax.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrom {

// Which sections an index keeps: every one, or only those that a VIN check can ask for ([main]
// and the numbered sections up to the check's limit), so that other sections cost no memory.
enum class KeptSections { every_section, check_sections };

// A decode table's text indexed by section in one pass, which looks only at the lines where "["
// stands first after blanks; the key lines, the bulk of a table, are looked at only when a lookup
// searches its own section. The index keeps a view of the text, which must outlive it.
class TableIndex {
public:
    // The lines after a section's header, up to the next header: offsets into the text.
    struct SectionBody {
        std::size_t begin;
        std::size_t end;
    };

    // The line that answers a lookup: a key_value line, or a key_only line that hides any later
    // line of its key.
    struct KeyLine {
        std::size_t begin; // offset of the line in the text
        IniLine line;
    };

    // Texts of 4 GiB or more throw std::length_error: offsets are kept in 32 bits.
    TableIndex(std::string_view text, KeptSections kept);

    // The body of the first section called `section` (trimmed and cut at a NUL byte), the only
    // one that lookups search.
    std::optional<SectionBody> find_section(std::string_view section) const;

    // The first line of `key` (trimmed and cut at a NUL byte) in `body`.
    std::optional<KeyLine> find_key(SectionBody body, std::string_view key) const;

    std::string_view text() const { return text_; }

private:
    struct Section {
        std::uint32_t hash;
        std::uint32_t name_begin;
        std::uint32_t name_size;
        std::uint32_t body_begin;
        std::uint32_t body_end;
    };

    void add_header(std::string_view name, std::size_t header_begin, std::size_t body_begin);
    // Where `name` stands in slots_, or the empty slot where it would go.
    std::size_t probe(std::string_view name, std::uint32_t hash) const;
    void grow();

    std::string_view text_;
    KeptSections kept_;
    std::vector<Section> sections_;    // in the order of their headers
    std::vector<std::uint32_t> slots_; // open addressing: 1 + index into sections_, 0 when free
    Section* open_section_ = nullptr;  // the kept section whose body the pass is in
};

// The value of a key line that a lookup found: nothing for a line without "=".
std::optional<std::string_view> value_of(const std::optional<TableIndex::KeyLine>& found);

} // namespace kestrom
