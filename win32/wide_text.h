#pragma once

// Windows' wide characters are UTF-16 units, as the shared window rules' char16_t are.

#include <string>
#include <string_view>
#include <windows.h>

namespace kestrom::win32 {

inline std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string utf16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

// A control's whole text.
inline std::wstring window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace kestrom::win32
