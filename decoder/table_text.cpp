#include "decoder/table_text.h"

#include <algorithm>

namespace kestrom {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";

// The file is converted a piece at a time, so that the converted text of a piece can go back into
// the file's buffer before the next piece is read from it.
constexpr std::size_t piece_size = 1 << 16;

TableEncoding detect_encoding(std::string_view bytes) {
    if (bytes.starts_with(utf8_bom)) {
        return TableEncoding::utf8_with_bom;
    }
    if (bytes.starts_with(utf16le_bom)) {
        return TableEncoding::utf16le_with_bom;
    }
    if (has_non_ascii_byte(bytes) && is_valid_utf8(bytes)) {
        return TableEncoding::utf8;
    }
    return TableEncoding::cp1250;
}

bool is_utf8_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the piece of `text` that starts at `begin` ends so that no character is cut: before the
// start of a sequence among the last three bytes; a sequence cannot reach over a boundary that
// three continuation bytes precede.
std::size_t utf8_piece_end(std::string_view text, std::size_t begin) {
    const std::size_t end = std::min(begin + piece_size, text.size());
    if (end == text.size()) {
        return end;
    }
    for (std::size_t back = 1; back <= 3; ++back) {
        if (!is_utf8_continuation(text[end - back])) {
            return end - back;
        }
    }
    return end;
}

// Pieces of whole 16-bit units that do not part a surrogate pair.
std::size_t utf16le_piece_end(std::string_view text, std::size_t begin) {
    const std::size_t end = std::min(begin + piece_size, text.size());
    if (end == text.size()) {
        return end;
    }
    const auto high_byte = static_cast<unsigned char>(text[end - 1]);
    return high_byte >= 0xD8 && high_byte <= 0xDB ? end - 2 : end;
}

// Converts `bytes` from `encoding` piece by piece, writing the code page 1250 text over the
// bytes from their start, and yields its length. Each piece's text is no longer than the piece,
// so the text never overtakes what is still to be read.
std::size_t convert_in_place(std::span<char> bytes, TableEncoding encoding,
                             std::vector<Replacement>* replacements) {
    const std::string_view whole(bytes.data(), bytes.size());
    const bool utf16 = encoding == TableEncoding::utf16le_with_bom;
    const std::size_t mark = encoding == TableEncoding::utf8_with_bom ? utf8_bom.size()
                             : utf16                                  ? utf16le_bom.size()
                                                                      : 0;
    const std::string_view text = whole.substr(mark);
    std::size_t written = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end =
            utf16 ? utf16le_piece_end(text, begin) : utf8_piece_end(text, begin);
        const std::string_view piece = text.substr(begin, end - begin);
        ConvertedText converted = utf16 ? cp1250_from_utf16le(piece) : cp1250_from_utf8(piece);
        std::copy(converted.bytes.begin(), converted.bytes.end(), bytes.begin() + written);
        if (replacements != nullptr) {
            for (Replacement replacement : converted.replacements) {
                replacement.input_offset += begin;
                replacement.output_offset += written;
                replacements->push_back(replacement);
            }
        }
        written += converted.bytes.size();
        begin = end;
    }
    return written;
}

} // namespace

TableText table_text_from_file_bytes(std::string file_bytes) {
    const TableEncoding encoding = detect_encoding(file_bytes);
    TableText text{std::move(file_bytes), encoding, {}};
    if (text.encoding != TableEncoding::cp1250) {
        text.bytes.resize(convert_in_place(text.bytes, text.encoding, &text.replacements));
    }
    return text;
}

std::size_t convert_table_text_in_place(std::span<char> file_bytes) {
    const TableEncoding encoding =
        detect_encoding(std::string_view(file_bytes.data(), file_bytes.size()));
    if (encoding == TableEncoding::cp1250) {
        return file_bytes.size();
    }
    return convert_in_place(file_bytes, encoding, nullptr);
}

} // namespace kestrom
