#include "decoder/table_text.h"

namespace kestrom {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";

TableText converted(ConvertedText text, TableEncoding encoding) {
    return {std::move(text.bytes), encoding, std::move(text.replacements)};
}

} // namespace

TableText table_text_from_file_bytes(std::string file_bytes) {
    const std::string_view bytes = file_bytes;
    if (bytes.starts_with(utf8_bom)) {
        return converted(cp1250_from_utf8(bytes.substr(utf8_bom.size())),
                         TableEncoding::utf8_with_bom);
    }
    if (bytes.starts_with(utf16le_bom)) {
        return converted(cp1250_from_utf16le(bytes.substr(utf16le_bom.size())),
                         TableEncoding::utf16le_with_bom);
    }
    if (has_non_ascii_byte(bytes) && is_valid_utf8(bytes)) {
        return converted(cp1250_from_utf8(bytes), TableEncoding::utf8);
    }
    return {std::move(file_bytes), TableEncoding::cp1250, {}};
}

} // namespace kestrom
