#pragma once

// The rules of the VIN field's text, in UTF-16 as both toolkits hold it.

#include <string>
#include <string_view>

namespace kestrom {

// What the VIN field takes of a pasted or dropped text: its first line that holds more than
// blanks, without the blanks (space, tab, no-break space) at either end. A VIN copied from a
// document or an e-mail often brings a line break or blanks with it, and a blank in front would
// shift every slice by one position.
std::u16string vin_from_pasted_text(std::u16string_view pasted);

// The field's text in the core's one upper case, each character at its place, so that a window
// can keep its caret and selection where they were. A lone surrogate stays as it is.
std::u16string upper_case_keeping_positions(std::u16string_view text);

} // namespace kestrom
