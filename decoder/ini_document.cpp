#include "decoder/ini_document.h"

namespace kestrom {

IniDocument::IniDocument(std::string text)
    : text_(std::move(text))
    , index_(text_, KeptSections::every_section) {}

std::optional<IniDocument::SectionBody> IniDocument::find_section(std::string_view section) const {
    return index_.find_section(section);
}

std::optional<IniDocument::KeyLine> IniDocument::find_key(std::string_view section,
                                                          std::string_view key) const {
    const auto body = index_.find_section(section);
    if (!body) {
        return std::nullopt;
    }
    return index_.find_key(*body, key);
}

std::optional<std::string_view> IniDocument::find_value(std::string_view section,
                                                        std::string_view key) const {
    return value_of(find_key(section, key));
}

} // namespace kestrom
