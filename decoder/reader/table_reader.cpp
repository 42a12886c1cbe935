#include "decoder/reader/table_reader.h"

#include "decoder/file/regular_file.h"
#include "decoder/reader/check_error.h"
#include "decoder/reader/ini_syntax.h"
#include "decoder/reader/table_keys.h"
#include "decoder/text/integer_conversion.h"
#include "decoder/text/table_text.h"

namespace kestrom {
namespace {

// A read yields at most TableReader::max_text_length bytes of a value.
std::optional<std::string_view> cut_as_read(std::optional<std::string_view> value) {
    if (!value) {
        return std::nullopt;
    }
    return value->substr(0, TableReader::max_text_length);
}

} // namespace

std::string default_text_as_read(std::string_view default_text) {
    return std::string(cut_at_nul(default_text).substr(0, TableReader::max_text_length));
}

std::string TableReader::read_text(std::string_view section, std::string_view key,
                                   std::string_view default_text) {
    if (const std::optional<std::string_view> value = find_view(section, key)) {
        return std::string(*value);
    }
    return default_text_as_read(default_text);
}

std::optional<std::string> TableReader::find_text(std::string_view section, std::string_view key) {
    if (const std::optional<std::string_view> value = find_view(section, key)) {
        return std::string(*value);
    }
    return std::nullopt;
}

std::optional<std::string_view> TableReader::find_view(std::string_view section,
                                                       std::string_view key) {
    return cut_as_read(find_value(section, key));
}

std::int32_t TableReader::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t default_value) {
    return integer_or(find_view(section, key), default_value);
}

TableReader::SectionKeys TableReader::find_section_keys(std::int32_t number) {
    const SectionKeys values = find_section_key_values(number);
    return {cut_as_read(values.slice_length), cut_as_read(values.display_name)};
}

std::optional<std::string_view> TableReader::find_in_section(std::int32_t number,
                                                             std::string_view key) {
    return cut_as_read(find_numbered_value(number, key));
}

TableReader::SectionKeys TableReader::find_section_key_values(std::int32_t number) {
    const std::string section = table_keys::section_name(number);
    const std::optional<std::string_view> slice_length =
        find_value(section, table_keys::slice_length);
    return {slice_length, find_value(section, table_keys::display_name)};
}

std::optional<std::string_view> TableReader::find_numbered_value(std::int32_t number,
                                                                 std::string_view key) {
    return find_value(table_keys::section_name(number), key);
}

// A missing key reads as the empty default, which converts to no number.
std::int32_t integer_or(std::optional<std::string_view> value, std::int32_t default_value) {
    return convert_to_int32(value.value_or(std::string_view())).value_or(default_value);
}

IniFileReader::IniFileReader(std::string file_name)
    : file_name_(std::move(file_name))
    , status_{file_name_, {}, {}} {}

void IniFileReader::load() {
    loaded_ = true;
    FileBuffer file = read_regular_file_bytes(file_name_, max_table_file_size);
    if (file.status.outcome != FileReadOutcome::read) {
        status_ = table_file_status(file_name_, file.status);
    }
    if (file.status.outcome == FileReadOutcome::too_large) {
        throw VinCheckError(describe_table_problem(status_));
    }
    if (file.status.outcome == FileReadOutcome::read) {
        text_ = std::move(file.bytes);
        text_.set_size(convert_table_text_in_place({text_.data(), text_.size()}));
        text_reader_.emplace(text_.view());
    }
}

IndexedTableReader* IniFileReader::text_reader() {
    if (!loaded_) {
        load();
    }
    return text_reader_ ? &*text_reader_ : nullptr;
}

const TableIndex* IniFileReader::index() {
    const IndexedTableReader* const reader = text_reader();
    return reader ? &reader->index() : nullptr;
}

std::optional<std::string_view> IniFileReader::find_value(std::string_view section,
                                                          std::string_view key) {
    IndexedTableReader* const reader = text_reader();
    return reader ? reader->find_value(section, key) : std::nullopt;
}

TableReader::SectionKeys IniFileReader::find_section_key_values(std::int32_t number) {
    IndexedTableReader* const reader = text_reader();
    return reader ? reader->find_section_key_values(number) : SectionKeys{};
}

std::optional<std::string_view> IniFileReader::find_numbered_value(std::int32_t number,
                                                                   std::string_view key) {
    IndexedTableReader* const reader = text_reader();
    return reader ? reader->find_numbered_value(number, key) : std::nullopt;
}

} // namespace kestrom
