// The table reader on arbitrary file bytes with arbitrary section names, key names and
// defaults, checked against a plain line-by-line statement of the matching rules.
//
// Input: section, key and default as FuzzedDataProvider strings (each ends at a backslash
// followed by another character; two backslashes stand for one), then the file's bytes.
#include "decoder/reader/ini_syntax.h"
#include "decoder/reader/table_reader.h"
#include "decoder/text/table_text.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kestrom::fuzz::require;

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        lines.push_back(text.substr(begin, i - begin));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        begin = i + 1;
    }
    if (begin < text.size()) {
        lines.push_back(text.substr(begin));
    }
    return lines;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view without_blanks_around(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank).base();
    return first < last ? std::string_view(first, last) : std::string_view();
}

// A name or value without blanks around it, then as a zero-terminated text would hold it: blanks
// before a NUL stay.
std::string_view cleaned(std::string_view text) {
    const std::string_view trimmed = without_blanks_around(text);
    return trimmed.substr(0, trimmed.find('\0'));
}

// A name that a read asks for, as a zero-terminated text reaches the reader: cut at its NUL, then
// without blanks around it.
std::string_view asked(std::string_view name) {
    return without_blanks_around(name.substr(0, name.find('\0')));
}

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return kestrom::ascii_lower(x) == kestrom::ascii_lower(y);
    });
}

std::optional<std::string_view> header_name(std::string_view line) {
    const std::string_view content = without_blanks_around(line);
    const auto close = content.rfind(']');
    if (content.empty() || content.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    return cleaned(content.substr(1, close - 1));
}

std::string_view without_quote_pair(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// The value that the rules give for the key, or nothing where the read yields its default.
std::optional<std::string_view> expected_value(std::string_view text, std::string_view section,
                                               std::string_view key) {
    const std::string_view wanted_section = asked(section);
    const std::string_view wanted_key = asked(key);
    bool inside = false; // the first section of the wanted name; the search ends with it
    for (const std::string_view line : lines_of(text)) {
        if (const auto name = header_name(line)) {
            if (inside) {
                return std::nullopt;
            }
            inside = same_name(*name, wanted_section);
            continue;
        }
        const std::string_view content = without_blanks_around(line);
        if (!inside || content.empty() || content.front() == ';') {
            continue;
        }
        const auto equals = line.find('=');
        if (!same_name(cleaned(line.substr(0, equals)), wanted_key)) {
            continue;
        }
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        return without_quote_pair(cleaned(line.substr(equals + 1)));
    }
    return std::nullopt;
}

std::size_t count_of(std::string_view text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Converting a UTF-8 table must keep its lines, so that line numbers stay those of the file.
void check_conversion(const std::string& file_bytes) {
    const kestrom::TableText table = kestrom::table_text_from_file_bytes(file_bytes);
    if (table.encoding == kestrom::TableEncoding::cp1250) {
        require(table.bytes == file_bytes, "a code page 1250 table is taken byte for byte");
    }
    if (table.encoding == kestrom::TableEncoding::utf8 ||
        table.encoding == kestrom::TableEncoding::utf8_with_bom) {
        require(count_of(table.bytes, '\n') == count_of(file_bytes, '\n') &&
                    count_of(table.bytes, '\r') == count_of(file_bytes, '\r'),
                "converting from UTF-8 keeps every line break");
        require(table.bytes.size() <= file_bytes.size(), "UTF-8 never converts to more bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString();
    const std::string key = input.ConsumeRandomLengthString();
    const std::string default_text = input.ConsumeRandomLengthString();
    const std::string file_bytes = input.ConsumeRemainingBytesAsString();

    check_conversion(file_bytes);

    kestrom::fuzz::MemoryTableReader reader(file_bytes);
    const std::string first = reader.read_text(section, key, default_text);
    require(first.size() <= kestrom::TableReader::max_text_length,
            "a text read yields at most 2,047 bytes");
    require(reader.read_text(section, key, default_text) == first,
            "the same read twice gives the same text");

    const std::string table_text = kestrom::table_text_from_file_bytes(file_bytes).bytes;
    const auto value = expected_value(table_text, section, key);
    const std::string_view expected =
        value ? *value : std::string_view(default_text).substr(0, default_text.find('\0'));
    require(first == expected.substr(0, kestrom::TableReader::max_text_length),
            "the read yields the value that the matching rules find, else the default cut at "
            "its NUL");

    kestrom::fuzz::MemoryTableReader fresh_reader(file_bytes);
    require(fresh_reader.read_integer(section, key, 7) == reader.read_integer(section, key, 7),
            "two readers of the same bytes agree");
    return 0;
}
