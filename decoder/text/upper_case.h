#pragma once

#include <string>
#include <string_view>

namespace kestrom {

// The VIN field's upper case, one for the window and the command line: each character whose
// Unicode simple upper-case form code page 1250 holds becomes that form (ą to Ą, ı to I, ſ to S);
// every other character stays as it is (ß, µ, characters outside code page 1250, control
// characters, bytes that are not valid UTF-8). UTF-8 in and out; the same in every locale and
// without one. Every mapped character and its form lie in the Basic Multilingual Plane, so a text
// keeps its length in UTF-16 units.
std::string upper_case_field_text(std::string_view utf8);

} // namespace kestrom
