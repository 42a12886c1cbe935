#include "cli/shown_text.h"

#include "cli/json_text.h"
#include "cli/visible_text.h"
#include "decoder/text/codepage.h"

namespace kestrom::cli {

std::string shown_text(std::string_view cp1250) {
    return visible_text(utf8_from_cp1250(cp1250).bytes);
}

std::string json_string_of_cp1250(std::string_view cp1250) {
    return json_string(utf8_from_cp1250(cp1250).bytes);
}

} // namespace kestrom::cli
