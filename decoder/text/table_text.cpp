#include "decoder/text/table_text.h"

#include <algorithm>

namespace kestrom {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";

// The file is converted a piece at a time, so that the converted text of a piece can go back into
// the file's buffer before the next piece is read from it.
constexpr std::size_t piece_size = 1 << 16;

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

std::size_t byte_order_mark_size(TableEncoding encoding) {
    switch (encoding) {
    case TableEncoding::utf8_with_bom:
        return utf8_bom.size();
    case TableEncoding::utf16le_with_bom:
        return utf16le_bom.size();
    case TableEncoding::utf8:
    case TableEncoding::cp1250:
        break;
    }
    return 0;
}

// Converts `bytes` from `encoding` piece by piece, writing the code page 1250 text over the
// bytes from their start, and yields its length. Each piece's text is no longer than the piece,
// so the text never overtakes what is still to be read.
std::size_t convert_in_place(std::span<char> bytes, TableEncoding encoding,
                             std::vector<Replacement>* replacements) {
    ConvertedPieces pieces(std::string_view(bytes.data(), bytes.size()), encoding);
    std::size_t read = 0;
    std::size_t written = 0;
    while (auto converted = pieces.next()) {
        std::copy(converted->bytes.begin(), converted->bytes.end(), bytes.begin() + written);
        if (replacements != nullptr) {
            for (Replacement replacement : converted->replacements) {
                replacement.input_offset += read;
                replacement.output_offset += written;
                replacements->push_back(replacement);
            }
        }
        written += converted->bytes.size();
        read = pieces.position();
    }
    return written;
}

} // namespace

TableEncoding table_encoding_of(std::string_view bytes) {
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

ConvertedPieces::ConvertedPieces(std::string_view file_bytes, TableEncoding encoding)
    : text_(file_bytes.substr(byte_order_mark_size(encoding)))
    , utf16_(encoding == TableEncoding::utf16le_with_bom) {}

std::optional<ConvertedText> ConvertedPieces::next() {
    if (position_ >= text_.size()) {
        return std::nullopt;
    }
    const std::size_t end =
        utf16_ ? utf16le_piece_end(text_, position_) : utf8_piece_end(text_, position_);
    const std::string_view piece = text_.substr(position_, end - position_);
    position_ = end;
    return utf16_ ? cp1250_from_utf16le(piece) : cp1250_from_utf8(piece);
}

TableText table_text_from_file_bytes(std::string file_bytes) {
    const TableEncoding encoding = table_encoding_of(file_bytes);
    TableText text{std::move(file_bytes), encoding, {}};
    if (text.encoding != TableEncoding::cp1250) {
        text.bytes.resize(convert_in_place(text.bytes, text.encoding, &text.replacements));
    }
    return text;
}

std::size_t convert_table_text_in_place(std::span<char> file_bytes) {
    const TableEncoding encoding =
        table_encoding_of(std::string_view(file_bytes.data(), file_bytes.size()));
    if (encoding == TableEncoding::cp1250) {
        return file_bytes.size();
    }
    return convert_in_place(file_bytes, encoding, nullptr);
}

} // namespace kestrom
