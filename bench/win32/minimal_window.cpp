// The yardstick for kestrom.exe's start-up under Wine: the least a Win32 program does to show a
// window with text, one window with one label, built with the same compiler and flags.
#include <windows.h>

namespace {

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"minimal_window";
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, L"minimal_window", L"minimal window", WS_OVERLAPPEDWINDOW,
                                  192, 106, 326, 283, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"Sprawd\u017a", WS_CHILD | WS_VISIBLE, 16, 8, 121, 22, window,
                    nullptr, instance, nullptr);
    ShowWindow(window, show_command);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
