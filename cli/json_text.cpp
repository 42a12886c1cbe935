#include "cli/json_text.h"

#include <cstddef>

namespace kestrom::cli {
namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

void append_unicode_escape(std::string& json, unsigned code) {
    json += "\\u00";
    json += hex_digits[(code >> 4) & 0x0F];
    json += hex_digits[code & 0x0F];
}

} // namespace

std::string json_string(std::string_view utf8) {
    std::string json;
    json.reserve(utf8.size() + 2);
    json += '"';
    for (std::size_t position = 0; position < utf8.size(); ++position) {
        const auto byte = static_cast<unsigned char>(utf8[position]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            append_unicode_escape(json, byte);
        } else if (byte == 0xC2 && position + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[position + 1]) < 0xA0) {
            // U+0080..U+009F, the C1 control characters, are C2 80..C2 9F in UTF-8.
            append_unicode_escape(json, static_cast<unsigned char>(utf8[++position]));
        } else {
            json += static_cast<char>(byte);
        }
    }
    json += '"';
    return json;
}

} // namespace kestrom::cli
