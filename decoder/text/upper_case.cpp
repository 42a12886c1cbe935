#include "decoder/text/upper_case.h"

#include "decoder/text/upper_case_mappings.h"
#include "decoder/text/utf8.h"

#include <algorithm>

namespace kestrom {
namespace {

char32_t upper_case_character(char32_t character) {
    const auto found = std::lower_bound(
        upper_case_mappings.begin(), upper_case_mappings.end(), character,
        [](const UpperCaseMapping& entry, char32_t wanted) { return entry.character < wanted; });
    return found != upper_case_mappings.end() && found->character == character ? found->upper
                                                                               : character;
}

} // namespace

std::string upper_case_field_text(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = utf8_sequence_length(utf8);
        if (length == 0) { // a byte that begins no well-formed sequence passes as it is
            result += utf8.front();
            utf8.remove_prefix(1);
            continue;
        }
        append_utf8(result, upper_case_character(decode_utf8(utf8, length)));
        utf8.remove_prefix(length);
    }
    return result;
}

} // namespace kestrom
