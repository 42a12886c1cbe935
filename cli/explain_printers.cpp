#include "cli/explain_printers.h"

#include "cli/json_text.h"
#include "cli/shown_text.h"
#include "decoder/reader/table_keys.h"
#include "decoder/text/integer_conversion.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrom::cli {
namespace {

// "wierszu 7" or "wierszach 7, 9", after "w".
std::string numbered_lines(const std::vector<std::uint32_t>& lines) {
    std::string text = lines.size() == 1 ? "wierszu " : "wierszach ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    }
    return text;
}

std::string where_found(const ReadSource& source) {
    // Appended piece by piece: GCC 12 at -O3 warns of a "[" + string that it cannot see through.
    std::string section = "[";
    section += shown_text(source.section);
    section += ']';
    if (!source.header_line) {
        return "brak sekcji " + section;
    }
    std::string text = section + " (wiersz " + std::to_string(*source.header_line) + ")";
    if (!source.key_line) {
        text += ": brak klucza „" + shown_text(source.key) + "”";
    } else {
        text +=
            ", wiersz " + std::to_string(*source.key_line) + ": " + shown_text(source.written_key);
        text += source.value ? "=" : " bez „=”, odczyt jak brak klucza";
    }
    if (!source.repeated_key_lines.empty()) {
        text += "; pominięte powtórzenie klucza w " + numbered_lines(source.repeated_key_lines);
    }
    if (!source.repeated_header_lines.empty()) {
        text += "; pominięte powtórzenie sekcji w " + numbered_lines(source.repeated_header_lines);
    }
    return text;
}

// An integer setting's role: its key and the value that the check took, and whether that was the
// default because the table gave none or gave one that is not an integer.
std::string integer_role(std::string_view key, std::int32_t taken, const ReadSource& source) {
    std::string role = std::string(key) + "=" + std::to_string(taken);
    if (!source.value) {
        role += " (domyślnie)";
    } else if (!convert_to_int32(*source.value)) {
        role += " (domyślnie: „" + shown_text(*source.value) + "” to nie liczba)";
    }
    return role;
}

std::string json_lines(const std::vector<std::uint32_t>& lines) {
    std::string text = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    }
    return text + "]";
}

std::string json_line(const std::optional<std::uint32_t>& line) {
    return line ? std::to_string(*line) : "null";
}

std::string source_json(const ReadSource& source) {
    std::string json = "{\"section\": " + json_string_of_cp1250(source.section);
    json += ", \"header_line\": " + json_line(source.header_line);
    json += ", \"key_line\": " + json_line(source.key_line);
    json +=
        ", \"key\": " + json_string_of_cp1250(source.key_line ? source.written_key : source.key);
    json += ", \"value\": " + (source.value ? json_string_of_cp1250(*source.value) : "null");
    json += ", \"repeated_key_lines\": " + json_lines(source.repeated_key_lines);
    json += ", \"repeated_header_lines\": " + json_lines(source.repeated_header_lines);
    return json + "}";
}

// The slice length that the check took from a section's dlugosc.
std::int32_t slice_length_taken(const ReadSource& source) {
    return integer_or(source.value, 1);
}

} // namespace

std::string source_line(std::string_view role, const ReadSource& source) {
    return "  " + std::string(role) + ": " + where_found(source) + "\n";
}

TableFileStatus ExplainLinePrinter::check(std::string_view vin_text) {
    VinExplanation explanation;
    const TableFileStatus table = explain_vin(vin_text, explanation);
    if (printed_any_) {
        output_.append("\n");
    }
    printed_any_ = true;
    const CheckHeader& header = explanation.header;
    output_.append(shown_text(header_line(header)) + "\n");
    if (!table.readable()) {
        return table;
    }
    output_.append(source_line(
        integer_role(table_keys::section_count, header.section_count, explanation.section_count),
        explanation.section_count));
    output_.append(
        source_line(integer_role(table_keys::vin_length, header.vin_length, explanation.vin_length),
                    explanation.vin_length));
    for (const SectionExplanation& section : explanation.sections) {
        output_.append(shown_text(section_line(section.result)) + "\n");
        output_.append(source_line("znaczenie", section.meaning));
        output_.append(source_line("nazwa", section.display_name));
        output_.append(source_line(integer_role(table_keys::slice_length,
                                                slice_length_taken(section.slice_length),
                                                section.slice_length),
                                   section.slice_length));
    }
    return table;
}

TableFileStatus ExplainJsonPrinter::check(std::string_view vin_text) {
    VinExplanation explanation;
    const TableFileStatus table = explain_vin(vin_text, explanation);
    const CheckHeader& header = explanation.header;
    std::string json = "{\"vin\": " + json_string_of_cp1250(header.vin);
    json += ", \"vin_length\": " + std::to_string(header.vin_length);
    json += ", \"vin_length_source\": " + source_json(explanation.vin_length);
    json += ", \"section_count\": " + std::to_string(header.section_count);
    json += ", \"section_count_source\": " + source_json(explanation.section_count);
    json += ", \"sections\": [";
    bool first = true;
    for (const SectionExplanation& section : explanation.sections) {
        json += first ? "{\"name\": " : ", {\"name\": ";
        first = false;
        json += json_string_of_cp1250(section.result.name);
        json += ", \"slice\": " + json_string_of_cp1250(section.result.slice);
        json += ", \"meaning\": " +
                (section.result.meaning ? json_string_of_cp1250(*section.result.meaning) : "null");
        json += ", \"length\": " + std::to_string(slice_length_taken(section.slice_length));
        json += ", \"length_source\": " + source_json(section.slice_length);
        json += ", \"name_source\": " + source_json(section.display_name);
        json += ", \"meaning_source\": " + source_json(section.meaning);
        json += "}";
    }
    output_.append(json + "]}\n");
    return table;
}

} // namespace kestrom::cli
