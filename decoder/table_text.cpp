#include "decoder/table_text.h"

namespace kestrom {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";

} // namespace

TableEncoding table_encoding_of(std::string_view file_bytes) {
    if (file_bytes.starts_with(utf8_bom)) {
        return TableEncoding::utf8_with_bom;
    }
    if (file_bytes.starts_with(utf16le_bom)) {
        return TableEncoding::utf16le_with_bom;
    }
    if (has_non_ascii_byte(file_bytes) && is_valid_utf8(file_bytes)) {
        return TableEncoding::utf8;
    }
    return TableEncoding::cp1250;
}

std::string_view text_after_byte_order_mark(std::string_view file_bytes, TableEncoding encoding) {
    switch (encoding) {
    case TableEncoding::utf8_with_bom:
        return file_bytes.substr(utf8_bom.size());
    case TableEncoding::utf16le_with_bom:
        return file_bytes.substr(utf16le_bom.size());
    case TableEncoding::utf8:
    case TableEncoding::cp1250:
        break;
    }
    return file_bytes;
}

TableText table_text_from_file_bytes(std::string file_bytes) {
    const TableEncoding encoding = table_encoding_of(file_bytes);
    const std::string_view text = text_after_byte_order_mark(file_bytes, encoding);
    ConvertedText converted;
    switch (encoding) {
    case TableEncoding::cp1250:
        return {std::move(file_bytes), encoding, {}};
    case TableEncoding::utf16le_with_bom:
        converted = cp1250_from_utf16le(text);
        break;
    case TableEncoding::utf8:
    case TableEncoding::utf8_with_bom:
        converted = cp1250_from_utf8(text);
        break;
    }
    return {std::move(converted.bytes), encoding, std::move(converted.replacements)};
}

} // namespace kestrom
