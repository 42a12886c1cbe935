#include "decoder/table_encoding_check.h"

#include "decoder/finding_text.h"

#include <array>

namespace kestrom {
namespace {

constexpr std::size_t piece_size = 64 * 1024;
constexpr std::size_t sample_size = 4096;

bool is_continuation_byte(std::string_view bytes, std::size_t position) {
    return (static_cast<unsigned char>(bytes[position]) & 0xC0) == 0x80;
}

// A UTF-8 sequence is at most 4 bytes and begins with a byte that is no continuation byte, so a
// cut before such a byte, or after 4 continuation bytes, parts no sequence.
bool utf8_may_cut_before(std::string_view bytes, std::size_t position) {
    if (!is_continuation_byte(bytes, position)) {
        return true;
    }
    for (std::size_t back = 1; back <= 4; ++back) {
        if (position < back || !is_continuation_byte(bytes, position - back)) {
            return false;
        }
    }
    return true;
}

// The code unit at an even `position`, read as UTF-16LE, is in [low, high].
bool unit_between(std::string_view bytes, std::size_t position, unsigned char low,
                  unsigned char high) {
    const auto high_byte = static_cast<unsigned char>(bytes[position + 1]);
    return high_byte >= low && high_byte <= high;
}

std::size_t piece_end(std::string_view source, std::size_t begin, TableEncoding encoding) {
    std::size_t end = begin + piece_size;
    if (end >= source.size()) {
        return source.size();
    }
    if (encoding == TableEncoding::utf16le_with_bom) {
        // Cut between code units, never inside a surrogate pair.
        if (end + 1 < source.size() && unit_between(source, end, 0xDC, 0xDF) &&
            unit_between(source, end - 2, 0xD8, 0xDB)) {
            end += 2;
        }
        return end + 1 < source.size() ? end : source.size();
    }
    while (end < source.size() && !utf8_may_cut_before(source, end)) {
        ++end;
    }
    return end;
}

ConvertedText converted_piece(std::string_view piece, TableEncoding encoding) {
    return encoding == TableEncoding::utf16le_with_bom ? cp1250_from_utf16le(piece)
                                                       : cp1250_from_utf8(piece);
}

const std::array<bool, 256>& unassigned_in_cp1250() {
    static const std::array<bool, 256> unassigned = [] {
        std::array<bool, 256> table{};
        for (std::size_t byte = 0x80; byte < table.size(); ++byte) {
            table[byte] =
                !utf8_from_cp1250(std::string(1, static_cast<char>(byte))).replacements.empty();
        }
        return table;
    }();
    return unassigned;
}

std::string_view encoding_name(TableEncoding encoding) {
    return encoding == TableEncoding::utf16le_with_bom ? "UTF-16LE" : "UTF-8";
}

// Which of the four byte positions of 4-byte groups hold NUL in nearly every group.
std::array<bool, 4> mostly_nul_positions(std::string_view sample) {
    std::array<std::size_t, 4> nul_count{};
    for (std::size_t i = 0; i < sample.size(); ++i) {
        nul_count[i % 4] += sample[i] == '\0' ? 1 : 0;
    }
    const std::size_t groups = sample.size() / 4;
    std::array<bool, 4> mostly{};
    for (std::size_t position = 0; position < 4; ++position) {
        mostly[position] = nul_count[position] * 10 >= groups * 9;
    }
    return mostly;
}

} // namespace

std::optional<std::string_view> unreadable_encoding_of(std::string_view file_bytes) {
    if (file_bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) {
        return "UTF-32BE";
    }
    if (file_bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) {
        return "UTF-32LE";
    }
    if (file_bytes.starts_with("\xFE\xFF")) {
        return "UTF-16BE";
    }
    if (file_bytes.starts_with("\xFF\xFE") || file_bytes.starts_with("\xEF\xBB\xBF")) {
        return std::nullopt;
    }
    const std::string_view sample = file_bytes.substr(0, sample_size);
    if (sample.size() < 4) {
        return std::nullopt;
    }
    const auto [first, second, third, fourth] = mostly_nul_positions(sample);
    if (second && third && fourth && !first) {
        return "UTF-32LE";
    }
    if (first && second && third && !fourth) {
        return "UTF-32BE";
    }
    if (second && fourth && !first && !third) {
        return "UTF-16LE bez znacznika BOM";
    }
    if (first && third && !second && !fourth) {
        return "UTF-16BE";
    }
    return std::nullopt;
}

std::string table_text_in_pieces(std::string_view file_bytes, TableEncoding encoding) {
    if (encoding == TableEncoding::cp1250) {
        return std::string(file_bytes);
    }
    const std::string_view source = text_after_byte_order_mark(file_bytes, encoding);
    std::string text;
    for (std::size_t begin = 0; begin < source.size();) {
        const std::size_t end = piece_end(source, begin, encoding);
        text += converted_piece(source.substr(begin, end - begin), encoding).bytes;
        begin = end;
    }
    return text;
}

EncodingRule::EncodingRule(std::string_view file_bytes, TableEncoding encoding,
                           std::string_view text)
    : encoding_(encoding)
    , source_(text_after_byte_order_mark(file_bytes, encoding))
    , text_(text) {}

bool EncodingRule::next_piece() {
    if (source_position_ >= source_.size()) {
        return false;
    }
    const std::size_t end = piece_end(source_, source_position_, encoding_);
    ConvertedText piece =
        converted_piece(source_.substr(source_position_, end - source_position_), encoding_);
    source_position_ = end;
    piece_output_begin_ = next_output_begin_;
    next_output_begin_ += piece.bytes.size();
    replacements_ = std::move(piece.replacements);
    next_replacement_ = 0;
    return true;
}

void EncodingRule::check_line(std::size_t number, std::size_t begin, std::size_t end,
                              FindingSink& sink) {
    if (encoding_ == TableEncoding::cp1250) {
        const auto& unassigned = unassigned_in_cp1250();
        for (std::size_t position = begin; position < end; ++position) {
            if (unassigned[static_cast<unsigned char>(text_[position])]) {
                sink.add(FindingKind::unassigned_byte, number, FindingSeverity::error,
                         "bajt " + hex_byte(text_[position]) +
                             " nie oznacza żadnego znaku w stronie kodowej 1250");
            }
        }
        return;
    }
    for (;;) {
        if (next_replacement_ == replacements_.size()) {
            if (next_output_begin_ >= end || !next_piece()) {
                return;
            }
            continue;
        }
        const Replacement& replacement = replacements_[next_replacement_];
        if (piece_output_begin_ + replacement.output_offset >= end) {
            return;
        }
        ++next_replacement_;
        if (replacement.reason == ReplacementReason::invalid_input) {
            sink.add(FindingKind::invalid_bytes, number, FindingSeverity::error,
                     "bajty niepoprawne w kodowaniu " + std::string(encoding_name(encoding_)) +
                         "; odczyt widzi w ich miejscu „?”");
        } else {
            sink.add(FindingKind::character_outside_code_page, number, FindingSeverity::warning,
                     "znak spoza strony kodowej 1250; odczyt widzi w jego miejscu „?”");
        }
    }
}

} // namespace kestrom
