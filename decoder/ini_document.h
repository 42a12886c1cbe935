#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrom {

// A decode table's text, indexed by section. Keys are looked up in the text itself when asked,
// so that loading costs one pass over the lines and a lookup touches only its own section.
class IniDocument {
public:
    explicit IniDocument(std::string text);

    // The value of the first line of `key` in the first section called `section`; nothing when
    // the section or the key is missing, or when that first line has no "=". Both names are
    // trimmed and cut at a NUL byte before they are matched.
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) const;

    const std::string& text() const { return text_; }

private:
    struct Body {
        std::size_t begin;
        std::size_t end;
    };

    std::string text_;
    std::unordered_map<std::string, Body> first_section_by_name_; // names in lower case
};

} // namespace kestrom
