#include "decoder/table_reader.h"

#include "decoder/check_error.h"
#include "decoder/ini_syntax.h"
#include "decoder/integer_conversion.h"
#include "decoder/regular_file.h"
#include "decoder/table_text.h"

namespace kestrom {
namespace {

std::optional<FileBytes> read_table_file(const std::string& file_name) {
    try {
        return read_regular_file_bytes(file_name, max_table_file_size);
    } catch (const FileTooLargeError& error) {
        throw VinCheckError("Plik " + file_name + " ma " + std::to_string(error.size()) +
                            " bajtów i przekracza dopuszczalny rozmiar tabeli " +
                            std::to_string(max_table_file_size) + " bajtów.");
    }
}

} // namespace

std::string TableReader::read_text(std::string_view section, std::string_view key,
                                   std::string_view default_text) {
    const std::string_view text = find_value(section, key).value_or(cut_at_nul(default_text));
    return std::string(text.substr(0, max_text_length));
}

std::int32_t TableReader::read_integer(std::string_view section, std::string_view key,
                                       std::int32_t default_value) {
    return convert_to_int32(read_text(section, key, "")).value_or(default_value);
}

IniFileReader::IniFileReader(std::string file_name)
    : file_name_(std::move(file_name)) {}

void IniFileReader::load() {
    loaded_ = true;
    if (auto bytes = read_table_file(file_name_)) {
        text_ = std::move(*bytes);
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
