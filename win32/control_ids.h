#pragma once

// The identifiers of the main window's controls, which its test program reads them by.

namespace kestrom::win32 {

inline constexpr wchar_t main_window_class[] = L"Tmain_form";

enum ControlId : int {
    id_label1 = 101,
    id_label2,
    id_vin_name,
    id_vin,
    id_check_button,
    id_picture,
    id_result_name,
    id_result,
};

} // namespace kestrom::win32
