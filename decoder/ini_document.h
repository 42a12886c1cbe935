#pragma once

#include "decoder/ini_syntax.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrom {

// A decode table's text, indexed by section. Keys are looked up in the text itself when asked,
// so that loading only looks for the section headers and a lookup touches only its own section.
class IniDocument {
public:
    // The lines after a section's header, up to the next header: offsets into text().
    struct SectionBody {
        std::size_t begin;
        std::size_t end;
    };

    // The line that answers a lookup: a key_value line, or a key_only line that hides any later
    // line of its key.
    struct KeyLine {
        std::size_t begin; // offset of the line in text()
        IniLine line;
    };

    explicit IniDocument(std::string text);

    // The body of the first section called `section`, the only one that lookups search.
    std::optional<SectionBody> find_section(std::string_view section) const;

    // The first line of `key` in the first section called `section`; nothing when the section or
    // the key is missing. Both names are trimmed and cut at a NUL byte before they are matched.
    std::optional<KeyLine> find_key(std::string_view section, std::string_view key) const;

    // The value of the first line of `key` in the first section called `section`; nothing when
    // the section or the key is missing, or when that first line has no "=". Both names are
    // trimmed and cut at a NUL byte before they are matched.
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) const;

    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::unordered_map<std::string, SectionBody> first_section_by_name_; // names in lower case
};

} // namespace kestrom
