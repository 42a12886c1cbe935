#include "decoder/vin_check.h"

#include "decoder/table_keys.h"

#include <string>

namespace kestrom {
namespace {

constexpr std::string_view missing_name = "(brak nazwy)";

// Room for the texts of a usual table's sections from the start: the texts that a check reuses
// from section to section do not grow a few bytes at a time.
constexpr std::size_t usual_text_room = 128;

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

// The reads of one numbered section after another into one result, whose texts keep their room
// from section to section: a check of many sections allocates for the largest, not for each.
class SectionReads {
public:
    SectionReads(TableReader& table, std::string_view vin)
        : table_(table)
        , rest_(vin) {
        result_.name.reserve(usual_text_room);
        result_.slice.reserve(usual_text_room);
        spare_meaning_.reserve(usual_text_room);
    }

    // Reads dlugosc, nazwa and the slice's key of section `number`, the slice cut from the front
    // of what the sections before left of the VIN.
    const SectionResult& read(std::int32_t number) {
        const TableReader::SectionKeys keys = table_.find_section_keys(number);
        result_.name.assign(keys.display_name.value_or(missing_name));
        result_.slice.assign(cut_slice(rest_, integer_or(keys.slice_length, 1)));
        if (const auto meaning = table_.find_in_section(number, result_.slice)) {
            if (!result_.meaning) {
                result_.meaning.emplace(std::move(spare_meaning_));
            }
            result_.meaning->assign(*meaning);
        } else if (result_.meaning) {
            spare_meaning_ = std::move(*result_.meaning);
            result_.meaning.reset();
        }
        return result_;
    }

private:
    TableReader& table_;
    std::string_view rest_;
    SectionResult result_;
    std::string spare_meaning_; // the room of the last meaning, while a section has none
};

// Turns the result into lines as it comes.
class LinesOfResult final : public ResultReceiver {
public:
    explicit LinesOfResult(LineReceiver& lines)
        : lines_(lines) {
        line_.reserve(2 * usual_text_room);
    }

    void begin(const CheckHeader& header) override {
        lines_.clear();
        lines_.append_line(header_line(header));
    }
    void section(const SectionResult& section) override {
        line_.clear();
        append_section_line(line_, section);
        lines_.append_line(line_);
    }

private:
    LineReceiver& lines_;
    std::string line_; // one line's room, used for every line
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
    SectionReads reads(table, header.vin);
    for (std::int32_t number = 1; number <= section_count; ++number) {
        receiver.section(reads.read(number));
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
