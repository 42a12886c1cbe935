#include "tests/support/ini_document.h"

#include "decoder/reader/section_headers.h"

namespace kestrom {

std::string folded_name(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        c = ascii_lower(c);
    }
    return text;
}

IniDocument::IniDocument(std::string_view text)
    : text_(text)
    , index_(text_.view()) {
    TableIndex::SectionBody* open = nullptr; // the first of its name, while its body goes on
    section_headers::for_each(text_.view(), [&](const section_headers::Header& header) {
        if (open != nullptr) {
            open->end = static_cast<std::uint32_t>(header.line_begin);
        }
        const auto [at, added] = sections_.try_emplace(folded_name(header.name));
        open = added ? &at->second : nullptr;
        if (open != nullptr) {
            *open = {static_cast<std::uint32_t>(header.body_begin),
                     static_cast<std::uint32_t>(text_.view().size())};
        }
    });
}

std::optional<std::string_view> IniDocument::find_value(std::string_view section,
                                                        std::string_view key) const {
    const auto found = sections_.find(folded_name(asked_name(section)));
    return found != sections_.end() ? index_.find_key(found->second, key).value() : std::nullopt;
}

} // namespace kestrom
