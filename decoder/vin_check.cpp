#include "decoder/vin_check.h"

#include "decoder/table_keys.h"

#include <string>

namespace kestrom {
namespace {

constexpr std::string_view missing_name = "(brak nazwy)";

void check_limit(std::string_view key, std::int32_t value, std::int32_t limit) {
    if (value > limit) {
        throw VinCheckError("Wartość " + std::string(key) + "=" + std::to_string(value) +
                            " w sekcji [main] tabeli kestrom.ini przekracza dopuszczalne " +
                            std::to_string(limit) + ".");
    }
}

// Takes the next slice of `length` characters from the front of `rest`; a length of 0 or less
// takes nothing, one past the end takes what is left.
std::string_view cut_slice(std::string_view& rest, std::int32_t length) {
    if (length <= 0) {
        return {};
    }
    const std::string_view slice = rest.substr(0, static_cast<std::size_t>(length));
    rest.remove_prefix(slice.size());
    return slice;
}

SectionResult section_result(TableReader& table, std::int32_t number, std::string_view& rest) {
    const std::string section = table_keys::section_name(number);
    const std::int32_t slice_length = table.read_integer(section, table_keys::slice_length, 1);
    SectionResult result;
    result.name = table.read_text(section, table_keys::display_name, missing_name);
    result.slice = cut_slice(rest, slice_length);
    result.meaning = table.find_text(section, result.slice);
    return result;
}

// Turns the result into lines as it comes.
class LinesOfResult final : public ResultReceiver {
public:
    explicit LinesOfResult(LineReceiver& lines)
        : lines_(lines) {}

    void begin(const CheckHeader& header) override {
        lines_.clear();
        lines_.append_line(header_line(header));
    }
    void section(const SectionResult& section) override {
        lines_.append_line(section_line(section));
    }

private:
    LineReceiver& lines_;
};

} // namespace

void check_vin(std::string_view vin_text, TableReader& table, ResultReceiver& receiver) {
    const std::int32_t section_count =
        table.read_integer(table_keys::main_section, table_keys::section_count, 0);
    const std::int32_t vin_length =
        table.read_integer(table_keys::main_section, table_keys::vin_length, 0);
    check_limit(table_keys::section_count, section_count, max_section_count);
    check_limit(table_keys::vin_length, vin_length, max_vin_length);

    CheckHeader header{std::string(vin_text), vin_length, section_count};
    if (vin_length > 0 && header.vin.size() < static_cast<std::size_t>(vin_length)) {
        header.vin.resize(static_cast<std::size_t>(vin_length), '_');
    }
    receiver.begin(header);
    std::string_view rest = header.vin;
    for (std::int32_t number = 1; number <= section_count; ++number) {
        receiver.section(section_result(table, number, rest));
    }
}

TableFileStatus check_vin(std::string_view vin_text, ResultReceiver& receiver) {
    IniFileReader table{std::string(decode_table_file_name)};
    check_vin(vin_text, table, receiver);
    return table.file_status();
}

void check_vin(std::string_view vin_text, TableReader& table, LineReceiver& receiver) {
    LinesOfResult lines(receiver);
    check_vin(vin_text, table, lines);
}

TableFileStatus check_vin(std::string_view vin_text, LineReceiver& receiver) {
    LinesOfResult lines(receiver);
    return check_vin(vin_text, lines);
}

} // namespace kestrom
