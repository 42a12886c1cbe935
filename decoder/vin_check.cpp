#include "decoder/vin_check.h"

#include <string>

namespace kestrom {
namespace {

constexpr std::string_view main_section = "main";
constexpr std::string_view missing_name = "(brak nazwy)";
constexpr std::string_view missing_meaning = " (brak interpretacji)";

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

std::string section_line(TableReader& table, std::int32_t number, std::string_view& rest) {
    const std::string section = "sekcja_" + std::to_string(number);
    const std::int32_t slice_length = table.read_integer(section, "dlugosc", 1);
    std::string line = table.read_text(section, "nazwa", missing_name);
    const std::string_view slice = cut_slice(rest, slice_length);
    const std::string default_meaning = std::string(slice) + std::string(missing_meaning);
    line += ": ";
    line += table.read_text(section, slice, default_meaning);
    return line;
}

} // namespace

void check_vin(std::string_view vin_text, TableReader& table, LineReceiver& receiver) {
    const std::int32_t section_count = table.read_integer(main_section, "il_sekcji", 0);
    const std::int32_t vin_length = table.read_integer(main_section, "dlug_vin", 0);
    check_limit("il_sekcji", section_count, max_section_count);
    check_limit("dlug_vin", vin_length, max_vin_length);

    std::string vin(vin_text);
    if (vin_length > 0 && vin.size() < static_cast<std::size_t>(vin_length)) {
        vin.resize(static_cast<std::size_t>(vin_length), '_');
    }

    receiver.clear();
    receiver.append_line("VIN:" + vin + " (dlug." + std::to_string(vin_length) + " sek." +
                         std::to_string(section_count) + ")");
    std::string_view rest = vin;
    for (std::int32_t number = 1; number <= section_count; ++number) {
        receiver.append_line(section_line(table, number, rest));
    }
}

void check_vin(std::string_view vin_text, LineReceiver& receiver) {
    IniFileReader table{std::string(decode_table_file_name)};
    check_vin(vin_text, table, receiver);
}

} // namespace kestrom
