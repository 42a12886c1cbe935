#include "decoder/table_reader.h"

#include "decoder/check_error.h"
#include "decoder/ini_syntax.h"
#include "decoder/integer_conversion.h"
#include "decoder/regular_file.h"
#include "decoder/table_text.h"

namespace kestrom {
std::string default_text_as_read(std::string_view default_text) {
    return std::string(cut_at_nul(default_text).substr(0, TableReader::max_text_length));
}

std::string TableReader::read_text(std::string_view section, std::string_view key,
                                   std::string_view default_text) {
    return find_text(section, key).value_or(default_text_as_read(default_text));
}

std::optional<std::string> TableReader::find_text(std::string_view section, std::string_view key) {
    const std::optional<std::string_view> value = find_value(section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(value->substr(0, max_text_length));
}

std::int32_t TableReader::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t default_value) {
    return convert_to_int32(read_text(section, key, "")).value_or(default_value);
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
        index_.emplace(text_.view(), KeptSections::check_sections);
    }
}

std::optional<std::string_view> IniFileReader::find_value(std::string_view section,
                                                          std::string_view key) {
    if (!loaded_) {
        load();
    }
    if (!index_) {
        return std::nullopt;
    }
    if (last_section_name_ != section) {
        last_section_name_ = section;
        last_section_ = index_->find_section(section);
    }
    if (!last_section_) {
        return std::nullopt;
    }
    return value_of(index_->find_key(*last_section_, key));
}

} // namespace kestrom
