#include "decoder/vin_check/vin_check.h"

#include "decoder/reader/table_keys.h"

#include <optional>
#include <string>

namespace kestrom {
namespace {

// Room for the texts of a usual table's sections from the start: the texts that a check reuses
// from section to section do not grow a few bytes at a time.
constexpr std::size_t usual_text_room = 128;

void check_limit(std::string_view key, std::int32_t value, std::int32_t limit) {
    if (exceeds_limit(value, limit)) {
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

// What a check finds in one section: views into the table and the VIN, valid until the check ends.
struct FoundSection {
    std::string_view name;
    std::string_view slice;
    std::optional<std::string_view> meaning;
};

// The reads of one numbered section after another, each slice cut from the front of what the
// sections before left of the VIN.
class SectionReads {
public:
    SectionReads(TableReader& table, std::string_view vin)
        : table_(table)
        , rest_(vin) {}

    // Reads dlugosc, nazwa and the slice's key of section `number`.
    FoundSection read(std::int32_t number) {
        const TableReader::SectionKeys keys = table_.find_section_keys(number);
        const std::string_view slice =
            cut_slice(rest_, integer_or(keys.slice_length, check_defaults::slice_length));
        return {keys.display_name.value_or(check_defaults::display_name), slice,
                table_.find_in_section(number, slice)};
    }

private:
    TableReader& table_;
    std::string_view rest_;
};

// Hands the sections to a result receiver in one result, whose texts keep their room from section
// to section: a check of many sections allocates for the largest, not for each.
class ResultsTo {
public:
    explicit ResultsTo(ResultReceiver& receiver)
        : receiver_(receiver) {
        result_.name.reserve(usual_text_room);
        result_.slice.reserve(usual_text_room);
        spare_meaning_.reserve(usual_text_room);
    }

    void begin(const CheckHeader& header) { receiver_.begin(header); }

    void section(const FoundSection& found) {
        result_.name.assign(found.name);
        result_.slice.assign(found.slice);
        if (found.meaning) {
            if (!result_.meaning) {
                result_.meaning.emplace(std::move(spare_meaning_));
            }
            result_.meaning->assign(*found.meaning);
        } else if (result_.meaning) {
            spare_meaning_ = std::move(*result_.meaning);
            result_.meaning.reset();
        }
        receiver_.section(result_);
    }

private:
    ResultReceiver& receiver_;
    SectionResult result_;
    std::string spare_meaning_; // the room of the last meaning, while a section has none
};

// Hands the result to a line receiver as lines, made from the views without a copy between.
class LinesTo {
public:
    explicit LinesTo(LineReceiver& lines)
        : lines_(lines) {
        line_.reserve(2 * usual_text_room);
    }

    void begin(const CheckHeader& header) {
        lines_.clear();
        lines_.append_line(header_line(header));
    }

    void section(const FoundSection& found) {
        line_.clear();
        append_section_line(line_, found.name, found.slice, found.meaning);
        lines_.append_line(line_);
    }

private:
    LineReceiver& lines_;
    std::string line_; // one line's room, used for every line
};

// The check, its result handed to `out` (ResultsTo or LinesTo).
template <typename Out> void run_check(std::string_view vin_text, TableReader& table, Out& out) {
    const std::int32_t section_count = table.read_integer(
        table_keys::main_section, table_keys::section_count, check_defaults::section_count);
    const std::int32_t vin_length = table.read_integer(
        table_keys::main_section, table_keys::vin_length, check_defaults::vin_length);
    check_limit(table_keys::section_count, section_count, max_section_count);
    check_limit(table_keys::vin_length, vin_length, max_vin_length);

    CheckHeader header{std::string(vin_text), vin_length, section_count};
    if (vin_length > 0 && header.vin.size() < static_cast<std::size_t>(vin_length)) {
        header.vin.resize(static_cast<std::size_t>(vin_length), '_');
    }
    out.begin(header);
    SectionReads reads(table, header.vin);
    for (std::int32_t number = 1; number <= section_count; ++number) {
        out.section(reads.read(number));
    }
}

// The check with a reader opened for decode_table_file_name and released when the check ends.
template <typename Receiver>
TableFileStatus check_on_file(std::string_view vin_text, Receiver& receiver) {
    IniFileReader table{std::string(decode_table_file_name)};
    check_vin(vin_text, table, receiver);
    return table.file_status();
}

} // namespace

void check_vin(std::string_view vin_text, TableReader& table, ResultReceiver& receiver) {
    ResultsTo out(receiver);
    run_check(vin_text, table, out);
}

TableFileStatus check_vin(std::string_view vin_text, ResultReceiver& receiver) {
    return check_on_file(vin_text, receiver);
}

void check_vin(std::string_view vin_text, TableReader& table, LineReceiver& receiver) {
    LinesTo out(receiver);
    run_check(vin_text, table, out);
}

TableFileStatus check_vin(std::string_view vin_text, LineReceiver& receiver) {
    return check_on_file(vin_text, receiver);
}

} // namespace kestrom
