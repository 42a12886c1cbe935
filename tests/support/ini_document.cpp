#include "tests/support/ini_document.h"

namespace kestrom {

IniDocument::IniDocument(std::string text)
    : text_(std::move(text))
    , index_(text_, KeptSections::every_section) {}

std::optional<std::string_view> IniDocument::find_value(std::string_view section,
                                                        std::string_view key) const {
    const TableIndex::SectionBody* const body = index_.find_section(section);
    return body ? index_.find_key(*body, key).value() : std::nullopt;
}

} // namespace kestrom
