#pragma once

#include "decoder/file/regular_file.h"
#include "decoder/file/table_file_status.h"
#include "decoder/reader/table_index.h"
#include "decoder/reader/table_keys.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrom {

// What the VIN check asks of the decode table: the text read and the integer read.
class TableReader {
public:
    // A text read yields at most this many bytes, as from a buffer of 2,048 bytes that keeps
    // one for the terminating zero.
    static constexpr std::size_t max_text_length = 2047;

    virtual ~TableReader() = default;

    // The value of `key` in `section`, or `default_text` when the table, the section or the key
    // is missing; either way cut to max_text_length. An empty key is the key with an empty name.
    std::string read_text(std::string_view section, std::string_view key,
                          std::string_view default_text);

    // The value of `key` in `section`, cut to max_text_length; nothing when the table, the section
    // or the key is missing, or the key's first line has no "=": where read_text gives its default.
    std::optional<std::string> find_text(std::string_view section, std::string_view key);

    // What find_text yields, as a view into the reader's copy of the table, valid as long as the
    // reader: for a caller that would only copy the text on.
    std::optional<std::string_view> find_view(std::string_view section, std::string_view key);

    // The value of `key` converted to an integer, or `default_value` when it is missing or does
    // not convert.
    std::int32_t read_integer(std::string_view section, std::string_view key,
                              std::int32_t default_value);

    // What find_view yields for dlugosc and for nazwa, read in that order, in the numbered section
    // `number` (table_keys::section_name): the two reads that the check makes of every section
    // before it cuts the section's slice.
    struct SectionKeys {
        std::optional<std::string_view> slice_length;
        std::optional<std::string_view> display_name;
    };
    SectionKeys find_section_keys(std::int32_t number);

    // What find_view yields for `key` in the numbered section `number`.
    std::optional<std::string_view> find_in_section(std::int32_t number, std::string_view key);

protected:
    // The value text as the table holds it, valid as long as the reader; nothing when there is
    // none to give.
    virtual std::optional<std::string_view> find_value(std::string_view section,
                                                       std::string_view key) = 0;

    // The same for the reads of a numbered section, which a reader can answer without the
    // section's name; by default find_value of that name.
    virtual SectionKeys find_section_key_values(std::int32_t number);
    virtual std::optional<std::string_view> find_numbered_value(std::int32_t number,
                                                                std::string_view key);
};

// A value text converted to an integer, or `default_value` when there is none or it does not
// convert: read_integer of a value already found.
std::int32_t integer_or(std::optional<std::string_view> value, std::int32_t default_value);

// A default text as a read yields it: cut at its first NUL, as a zero-terminated default ends
// there, and to TableReader::max_text_length.
std::string default_text_as_read(std::string_view default_text);

// Answers the reads from the index of a decode table's text in code page 1250, held by whoever
// made the reader, which must outlive it: what the file reader does once it has loaded the file.
class IndexedTableReader final : public TableReader {
public:
    // Texts of 4 GiB or more throw std::length_error, as TableIndex does.
    explicit IndexedTableReader(std::string_view text)
        : index_(text) {}

    const TableIndex& index() const { return index_; }

    // The reads, for the file reader too, which answers through this one.
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override;
    SectionKeys find_section_key_values(std::int32_t number) override;
    std::optional<std::string_view> find_numbered_value(std::int32_t number,
                                                        std::string_view key) override;

private:
    const TableIndex::SectionBody* numbered_section(std::int32_t number);

    TableIndex index_;
    // The check reads three keys of a section in a row: the section found for the number asked
    // last.
    std::int32_t last_number_ = 0;
    const TableIndex::SectionBody* last_section_ = nullptr;
    // The walk for dlugosc and nazwa in the section asked last, where the search for the slice's
    // key can go on from.
    std::optional<TableIndex::FirstLinesWalk> first_lines_;
};

// Inline: the file reader answers every read through them.
inline std::optional<std::string_view> IndexedTableReader::find_value(std::string_view section,
                                                                      std::string_view key) {
    const TableIndex::SectionBody* const body = index_.find_section(section);
    return body ? index_.find_key(*body, key).value() : std::nullopt;
}

inline const TableIndex::SectionBody* IndexedTableReader::numbered_section(std::int32_t number) {
    if (number != last_number_) {
        last_number_ = number;
        last_section_ = index_.find_numbered_section(number);
    }
    return last_section_;
}

// The two keys are found in one walk over the section.
inline TableReader::SectionKeys IndexedTableReader::find_section_key_values(std::int32_t number) {
    const TableIndex::SectionBody* const body = numbered_section(number);
    if (!body) {
        return {};
    }
    static constexpr TableIndex::TwoKeys section_keys{table_keys::slice_length,
                                                      table_keys::display_name};
    first_lines_ = index_.find_two_keys(*body, section_keys);
    return {first_lines_->keys()[0].value(), first_lines_->keys()[1].value()};
}

inline std::optional<std::string_view>
IndexedTableReader::find_numbered_value(std::int32_t number, std::string_view key) {
    const TableIndex::SectionBody* const body = numbered_section(number);
    if (body == nullptr) {
        return std::nullopt;
    }
    return first_lines_ && first_lines_->is_of(*body) ? first_lines_->find_key(key).value()
                                                      : index_.find_key(*body, key).value();
}

// Reads a decode table file. Opening only records the name; the first read loads the file into
// a buffer of its own and indexes the sections that a check can ask for, in one pass; the reads
// are answered from that index, for this reader's life only, so that every check sees the file as
// it stands at that check. The file is never written. A file larger than max_table_file_size makes
// the first read throw VinCheckError with describe_table_problem's message; any other file that
// cannot be read reads as an empty table, and file_status() says why.
class IniFileReader final : public TableReader {
public:
    explicit IniFileReader(std::string file_name);

    // How reading the file went; "read" before the first read.
    const TableFileStatus& file_status() const { return status_; }

    // The index of the file's text, loaded as the first read loads it (and throwing as it does);
    // nullptr when there was no regular file to read.
    const TableIndex* index();

protected:
    std::optional<std::string_view> find_value(std::string_view section,
                                               std::string_view key) override;
    SectionKeys find_section_key_values(std::int32_t number) override;
    std::optional<std::string_view> find_numbered_value(std::int32_t number,
                                                        std::string_view key) override;

private:
    // The reader of the loaded file; nullptr when there was no regular file to read.
    IndexedTableReader* text_reader();
    void load();

    std::string file_name_;
    bool loaded_ = false;
    TableFileStatus status_;
    FileBytes text_;                                // the file's text in code page 1250
    std::optional<IndexedTableReader> text_reader_; // empty when there was no regular file to read
};

} // namespace kestrom
