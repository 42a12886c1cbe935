#pragma once

#include "decoder/reader/table_index.h"
#include "tests/support/guarded_bytes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrom {

// A name in ASCII lower case: names that names_match compares alike become equal.
std::string folded_name(std::string_view name);

// A decode table's text with the first section of every name found, for tests and fuzz targets,
// which look at sections that a check never asks for. Headers are found and keys looked up as the
// table reader does; only the sections are kept apart from it. The text is held with a page that
// cannot be read right after its last byte, so that a lookup reading past it faults.
class IniDocument {
public:
    explicit IniDocument(std::string_view text);
    // The index points into the text, which must therefore stay where it is.
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // The value of the first line of `key` in the first section called `section`; nothing when
    // the section or the key is missing, or when that first line has no "=". Both names are
    // taken as asked_name before they are matched.
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) const;

    std::string_view text() const { return text_.view(); }

private:
    test::GuardedBytes text_;
    TableIndex index_;
    std::map<std::string, TableIndex::SectionBody> sections_; // by names in ASCII lower case
};

} // namespace kestrom
