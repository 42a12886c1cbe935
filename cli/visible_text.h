#pragma once

#include <string>
#include <string_view>

namespace kestrom::cli {

// A UTF-8 text made safe for a terminal: control characters, which could move the cursor, clear
// the screen or set the window title, are written out visibly instead: C0 and DEL as "\x1B",
// C1 as "\u009B", and bytes that are not valid UTF-8 as "\xFF". Everything else stays.
std::string visible_text(std::string_view utf8);
// The same appended to `visible`.
void append_visible_text(std::string& visible, std::string_view utf8);

// Whether a text is all printable ASCII: the same in code page 1250 and in UTF-8, and shown as it
// is.
bool is_printable_ascii(std::string_view text);

} // namespace kestrom::cli
