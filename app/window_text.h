#pragma once

// The window's Unicode texts meet the core's code page 1250 bytes here.

#include <QString>
#include <string>
#include <string_view>

namespace kestrom {

// The field's text as the check takes it: a character that code page 1250 cannot hold becomes
// "?".
std::string cp1250_from_window_text(const QString& text);

// A result line as the memo shows it: a byte that code page 1250 leaves unassigned becomes
// U+FFFD and the rest of the line stays.
QString window_text_from_cp1250(std::string_view line);

} // namespace kestrom
