#pragma once

#include "decoder/reader/line_numbers.h"
#include "decoder/reader/table_index.h"
#include "decoder/reader/table_reader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom {

// Where one read of a table found its answer, by the lines of the table's text as LineNumbers
// counts them.
struct ReadSource {
    std::string section; // as the read asked for it
    std::string key;     // as the read asked for it
    // The line of the section's header, the first of its name; none when the table lacks it.
    std::optional<std::uint32_t> header_line;
    // The later headers of the same section, which no read searches.
    std::vector<std::uint32_t> repeated_header_lines;
    // The line of the key that answered, the first of that key in the section; none when no line
    // of the section holds it.
    std::optional<std::uint32_t> key_line;
    std::string written_key; // the key as that line writes it
    // The later lines of the key in the section, which no read reads.
    std::vector<std::uint32_t> repeated_key_lines;
    // The answer as find_view gives it; none without a key line or when its line has no "=".
    std::optional<std::string> value;
};

// Reads a decode table file as IniFileReader does, from its index, and keeps the source of every
// answer: the answers are the first of the lines that it lists, so an answer and its source cannot
// disagree.
class TracingReader final : public TableReader {
public:
    // `file` must outlive the reader.
    explicit TracingReader(IniFileReader& file)
        : file_(file) {}

    // The sources of the reads so far, in the order of the reads.
    const std::vector<ReadSource>& sources() const { return sources_; }

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override;

private:
    // The line numbers and the repeated headers of the file's text, made at the first read.
    void prepare(const TableIndex& index);
    // The answer to a read, a view into the table's text, its source kept in `source`.
    std::optional<std::string_view> trace(const TableIndex& index, std::string_view section,
                                          std::string_view key, ReadSource& source);

    IniFileReader& file_;
    std::optional<LineNumbers> lines_;
    // Of each section that reads can search, by where its body begins: the lines of the later
    // headers of its name.
    std::map<std::uint32_t, std::vector<std::uint32_t>> repeated_headers_;
    std::vector<ReadSource> sources_;
};

} // namespace kestrom
