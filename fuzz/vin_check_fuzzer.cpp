// The whole check on an arbitrary table and VIN text, held to what must hold for every input:
// the receiver's contract, the reads and their order, the slices, the result lines, and the
// header line's conversion for showing.
//
// The same check on the table saved as kestrom.ini must give the same lines: the file reader
// answers a section's reads its own way (by the section's number, dlugosc and nazwa in one
// walk), which must come to what the reads give one by one.
//
// Input: the VIN text as a FuzzedDataProvider string (it ends at a backslash followed by
// another character; two backslashes stand for one), then the table file's bytes.
#include "decoder/reader/table_reader.h"
#include "decoder/text/codepage.h"
#include "decoder/vin_check/vin_check.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/guarded_table.h"
#include "tests/support/recording_receiver.h"
#include "tests/support/temporary_directory.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kestrom::fuzz::Lookup;
using kestrom::fuzz::require;
using kestrom::test::RecordingReceiver;

std::string section_name(std::int32_t number) {
    return "sekcja_" + std::to_string(number);
}

std::string filled_up(std::string_view vin, std::int32_t vin_length) {
    std::string text(vin);
    while (vin_length > 0 && text.size() < static_cast<std::size_t>(vin_length)) {
        text += '_';
    }
    return text;
}

void check_failed_check(const kestrom::fuzz::RecordingTableReader& table,
                        const RecordingReceiver& receiver, std::int32_t section_count,
                        std::int32_t vin_length) {
    require(section_count > kestrom::max_section_count || vin_length > kestrom::max_vin_length,
            "a check fails only above a limit");
    require(receiver.events.empty(),
            "a failed check neither empties the receiver nor appends to it");
    require(table.lookups().size() == 2, "a failed check reads only the two values of [main]");
}

// Replays the check's lookups against a second reader of the same table: the slices must
// follow one another from the front of the filled-up text by the slice lengths, and each
// section line must be the name, ": " and the meaning that the table gives for that slice.
void check_sections(kestrom::TableReader& oracle, const std::vector<Lookup>& lookups,
                    const std::vector<std::string>& lines, std::string_view filled,
                    std::int32_t section_count) {
    std::size_t position = 0;
    for (std::int32_t number = 1; number <= section_count; ++number) {
        const std::string section = section_name(number);
        const auto index = static_cast<std::size_t>(number);
        const Lookup* reads = &lookups[2 + 3 * (index - 1)];
        require(reads[0] == Lookup{section, "dlugosc"} && reads[1] == Lookup{section, "nazwa"} &&
                    reads[2].section == section,
                "each section reads dlugosc, nazwa and its slice, in that order");

        const std::int32_t slice_length = oracle.read_integer(section, "dlugosc", 1);
        const std::size_t left = filled.size() - position;
        const std::size_t taken =
            slice_length <= 0 ? 0 : std::min(left, static_cast<std::size_t>(slice_length));
        const std::string& slice = reads[2].key;
        require(slice == filled.substr(position, taken),
                "the slice is the next slice length's worth of the text, or what is left");
        position += taken;

        const std::string& line = lines[index];
        require(line.find(": ") != std::string::npos, "every section line holds \": \"");
        const std::string missing_meaning =
            (slice + " (brak interpretacji)").substr(0, kestrom::TableReader::max_text_length);
        require(line == oracle.read_text(section, "nazwa", "(brak nazwy)") + ": " +
                            oracle.find_text(section, slice).value_or(missing_meaning),
                "a section line is the name, \": \" and the meaning of the slice");
    }
}

// The front ends show the lines converted to UTF-8: that must give valid UTF-8 and lose only
// the five bytes that code page 1250 leaves unassigned, which come back as "?".
void check_shown_line(std::string_view line) {
    const kestrom::ConvertedText shown = kestrom::utf8_from_cp1250(line);
    require(kestrom::is_valid_utf8(shown.bytes), "a line converted for showing is valid UTF-8");
    std::string expected(line);
    std::size_t unassigned = 0;
    for (char& c : expected) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98) {
            c = '?';
            ++unassigned;
        }
    }
    require(shown.replacements.size() == unassigned,
            "only the unassigned bytes are replaced when a line is shown");
    require(kestrom::cp1250_from_utf8(shown.bytes).bytes == expected,
            "a shown line converts back to its bytes");
}

// The lines of the check of `vin` on `table`, or nothing when it fails above a limit.
std::optional<std::vector<std::string>> lines_of_check(const std::string& vin,
                                                       kestrom::TableReader& table) {
    RecordingReceiver receiver;
    try {
        kestrom::check_vin(vin, table, receiver);
    } catch (const kestrom::VinCheckError&) {
        return std::nullopt;
    }
    return receiver.events;
}

// The check of the same table and VIN by the file reader.
std::optional<std::vector<std::string>> lines_from_file(const std::string& vin,
                                                        std::string_view file_bytes) {
    // Not the working directory: libFuzzer names its corpus folders relative to that.
    static const kestrom::test::TemporaryDirectory directory;
    const std::filesystem::path file = directory.path() / "kestrom.ini";
    kestrom::test::write_file(file, file_bytes);
    kestrom::IniFileReader table(file.string());
    return lines_of_check(vin, table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string vin = input.ConsumeRandomLengthString();
    const std::string file_bytes = input.ConsumeRemainingBytesAsString();

    kestrom::fuzz::MemoryTableReader oracle(file_bytes);
    const std::int32_t section_count = oracle.read_integer("main", "il_sekcji", 0);
    const std::int32_t vin_length = oracle.read_integer("main", "dlug_vin", 0);

    kestrom::fuzz::RecordingTableReader table(file_bytes);
    RecordingReceiver receiver;
    const std::optional<std::vector<std::string>> file_lines = lines_from_file(vin, file_bytes);
    // The same reads over the text held before a page that cannot be read: a read one byte past
    // the table faults.
    kestrom::test::GuardedTableReader guarded_text(file_bytes);
    require(lines_of_check(vin, guarded_text) == file_lines,
            "the check on the text in memory gives what the check on the file gives");
    try {
        kestrom::check_vin(vin, table, receiver);
    } catch (const kestrom::VinCheckError&) {
        check_failed_check(table, receiver, section_count, vin_length);
        require(!file_lines, "the check on the file fails as well");
        return 0;
    }
    require(file_lines == receiver.events, "the check on the file gives the same lines");
    require(section_count <= kestrom::max_section_count && vin_length <= kestrom::max_vin_length,
            "a check above a limit fails");

    const std::vector<Lookup>& lookups = table.lookups();
    const std::size_t sections = static_cast<std::size_t>(std::max(section_count, 0));
    require(lookups.size() == 2 + 3 * sections, "a check makes 2 reads and 3 per section");
    require(lookups[0] == Lookup{"main", "il_sekcji"} && lookups[1] == Lookup{"main", "dlug_vin"},
            "a check reads il_sekcji, then dlug_vin");
    const std::vector<std::string>& events = receiver.events;
    require(!events.empty() && events.front() == RecordingReceiver::cleared &&
                std::count(events.begin(), events.end(), RecordingReceiver::cleared) == 1,
            "a check empties the receiver once, before any line");
    const std::vector<std::string> lines(events.begin() + 1, events.end());
    require(lines.size() == 1 + sections, "a check gives 1 + N lines, 1 for N <= 0");

    const std::string filled = filled_up(vin, vin_length);
    require(lines[0] == "VIN:" + filled + " (dlug." + std::to_string(vin_length) + " sek." +
                            std::to_string(section_count) + ")",
            "the header holds the filled-up text and the two numbers as read");
    check_sections(oracle, lookups, lines, filled, section_count);
    check_shown_line(lines[0]);
    return 0;
}
