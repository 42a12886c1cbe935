#include "decoder/reader/tracing_reader.h"

#include "decoder/reader/ini_syntax.h"
#include "decoder/reader/section_headers.h"

namespace kestrom {
namespace {

// The key part of the line whose first byte after its blanks stands at `first`.
std::string_view written_key_at(std::string_view text, std::size_t first) {
    const std::size_t end = find_line_break(text, first);
    return parse_ini_line(text.substr(first, end - first)).name;
}

} // namespace

void TracingReader::prepare(const TableIndex& index) {
    const std::string_view text = index.text();
    lines_.emplace(text);
    // A header whose name finds a section whose body does not follow it is a later one of that
    // name: the index's own rule of which header of a name counts.
    section_headers::for_each(text, [&](const section_headers::Header& header) {
        const TableIndex::SectionBody* const body = index.find_section(header.name);
        if (body != nullptr && body->begin != header.body_begin) {
            repeated_headers_[body->begin].push_back(lines_->line_of(header.line_begin));
        }
    });
}

std::optional<std::string_view> TracingReader::trace(const TableIndex& index,
                                                     std::string_view section, std::string_view key,
                                                     ReadSource& source) {
    const TableIndex::SectionBody* const body = index.find_section(section);
    if (body == nullptr) {
        return std::nullopt;
    }
    // The header's line ends just before its body begins.
    source.header_line = lines_->line_of(body->begin - 1);
    if (const auto repeated = repeated_headers_.find(body->begin);
        repeated != repeated_headers_.end()) {
        source.repeated_header_lines = repeated->second;
    }
    const std::vector<TableIndex::KeyLineAt> key_lines = index.find_all_key_lines(*body, key);
    if (key_lines.empty()) {
        return std::nullopt;
    }
    source.key_line = lines_->line_of(key_lines.front().first);
    source.written_key = written_key_at(index.text(), key_lines.front().first);
    for (std::size_t later = 1; later < key_lines.size(); ++later) {
        source.repeated_key_lines.push_back(lines_->line_of(key_lines[later].first));
    }
    const std::optional<std::string_view> value = key_lines.front().line.value();
    if (value) {
        source.value.emplace(value->substr(0, max_text_length));
    }
    return value;
}

std::optional<std::string_view> TracingReader::find_value(std::string_view section,
                                                          std::string_view key) {
    ReadSource& source = sources_.emplace_back();
    source.section = section;
    source.key = key;
    const TableIndex* const index = file_.index();
    if (index == nullptr) {
        return std::nullopt;
    }
    if (!lines_) {
        prepare(*index);
    }
    return trace(*index, section, key, source);
}

} // namespace kestrom
