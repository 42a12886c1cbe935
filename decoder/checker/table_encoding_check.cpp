#include "decoder/checker/table_encoding_check.h"

#include "decoder/checker/finding_text.h"

#include <array>

namespace kestrom {
namespace {

constexpr std::size_t sample_size = 4096;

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
    std::string text;
    ConvertedPieces pieces(file_bytes, encoding);
    while (const auto piece = pieces.next()) {
        text += piece->bytes;
    }
    return text;
}

EncodingRule::EncodingRule(std::string_view file_bytes, TableEncoding encoding,
                           std::string_view text)
    : encoding_(encoding)
    , text_(text)
    , pieces_(file_bytes, encoding)
    , next_unassigned_(encoding == TableEncoding::cp1250 ? find_unassigned(0) : text.size()) {}

std::size_t EncodingRule::find_unassigned(std::size_t from) const {
    const auto& unassigned = unassigned_in_cp1250();
    while (from < text_.size() && !unassigned[static_cast<unsigned char>(text_[from])]) {
        ++from;
    }
    return from;
}

bool EncodingRule::next_piece() {
    std::optional<ConvertedText> piece = pieces_.next();
    if (!piece) {
        return false;
    }
    piece_output_begin_ = next_output_begin_;
    next_output_begin_ += piece->bytes.size();
    replacements_ = std::move(piece->replacements);
    next_replacement_ = 0;
    return true;
}

void EncodingRule::check_line_bytes(std::size_t number, std::size_t end, FindingSink& sink) {
    if (encoding_ == TableEncoding::cp1250) {
        for (; next_unassigned_ < end; next_unassigned_ = find_unassigned(next_unassigned_ + 1)) {
            sink.add_made(FindingKind::unassigned_byte, number, FindingSeverity::error, [&] {
                return "bajt " + hex_byte(text_[next_unassigned_]) +
                       " nie oznacza żadnego znaku w stronie kodowej 1250";
            });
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
            sink.add_made(FindingKind::invalid_bytes, number, FindingSeverity::error, [&] {
                return "bajty niepoprawne w kodowaniu " + std::string(encoding_name(encoding_)) +
                       "; odczyt widzi w ich miejscu „?”";
            });
        } else {
            sink.add_made(
                FindingKind::character_outside_code_page, number, FindingSeverity::warning,
                [&] { return "znak spoza strony kodowej 1250; odczyt widzi w jego miejscu „?”"; });
        }
    }
}

} // namespace kestrom
