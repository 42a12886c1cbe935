// window_probe: reads the running kestrom.exe's main window through window messages, as a test
// under Wine drives it from outside. Prints UTF-8 on standard output.
//   window_probe wait              waits for the window and prints its caption
//   window_probe text CONTROL      the text of eVin, bSprawdz, mWynik, Label1 or Label2 (the
//                                  memo's line breaks as "\n")
//   window_probe focus             the name of the control that has the focus
//   window_probe layout            the client area's size and each control's place in it
//   window_probe designed          the same from the designed form, at 96 dpi
//   window_probe dpi DPI           tells the window that its density is now DPI, with a
//                                  suggested frame whose client area has the designed size
//                                  at DPI, as Windows does when it moves to another monitor
//   window_probe screen CONTROL    the control's middle in screen coordinates, for the pointer
//   window_probe failure-box       waits for the error box, prints its caption and text, closes it
//   window_probe close             closes the window and waits until it is gone
//   window_probe clipboard TEXT    puts TEXT on the clipboard ("\n" there a line break), for a
//                                  paste: the X keyboard cannot type every letter into Wine
// Exits with 1 and a message on standard error when the window or control is not there in time.
#include "win32/control_ids.h"
#include "window_rules/form_design.h"

// windows.h goes before the system's headers that need it.
// clang-format off
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
// clang-format on

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace kestrom::win32;

struct Control {
    const char* name;
    int id;
};

constexpr std::array controls{
    Control{"Label1", id_label1},  Control{"Label2", id_label2},
    Control{"eVin", id_vin},       Control{"bSprawdz", id_check_button},
    Control{"Image1", id_picture}, Control{"mWynik", id_result},
};

constexpr int attempts = 600; // of 100 ms: a minute for Wine on a busy machine

void print_utf8(std::wstring_view text) {
    if (text.empty()) {
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// The text through WM_GETTEXT, which Windows carries across processes.
std::wstring text_of(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring without_carriage_returns(std::wstring text) {
    std::erase(text, L'\r');
    return text;
}

HWND wait_for_main_window() {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        HWND window = FindWindowW(main_window_class, nullptr);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(100);
    }
    std::fputs("window_probe: no main window\n", stderr);
    return nullptr;
}

const Control* control_named(std::string_view name) {
    for (const Control& control : controls) {
        if (name == control.name) {
            return &control;
        }
    }
    std::fprintf(stderr, "window_probe: no control %.*s\n", static_cast<int>(name.size()),
                 name.data());
    return nullptr;
}

// The error box: a dialog of the same process with the given caption.
struct FailureBoxSearch {
    DWORD process;
    HWND box;
};

BOOL CALLBACK find_failure_box(HWND window, LPARAM search_address) {
    auto& search = *reinterpret_cast<FailureBoxSearch*>(search_address);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    if (process == search.process && std::wcscmp(class_name, L"#32770") == 0 &&
        IsWindowVisible(window)) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK print_static_text(HWND child, LPARAM) {
    wchar_t class_name[16] = {};
    GetClassNameW(child, class_name, 16);
    if (_wcsicmp(class_name, L"Static") == 0) {
        const std::wstring text = text_of(child);
        if (!text.empty()) {
            print_utf8(text);
            print_utf8(L"\n");
        }
    }
    return TRUE;
}

int failure_box(HWND main_window) {
    FailureBoxSearch search{0, nullptr};
    GetWindowThreadProcessId(main_window, &search.process);
    for (int attempt = 0; attempt < attempts && search.box == nullptr; ++attempt) {
        EnumWindows(find_failure_box, reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr) {
            Sleep(100);
        }
    }
    if (search.box == nullptr) {
        std::fputs("window_probe: no error box\n", stderr);
        return 1;
    }
    print_utf8(text_of(search.box));
    print_utf8(L"\n");
    EnumChildWindows(search.box, print_static_text, 0);
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    return 0;
}

int focus(HWND main_window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main_window, nullptr), &info)) {
        return 1;
    }
    for (const Control& control : controls) {
        if (info.hwndFocus == GetDlgItem(main_window, control.id)) {
            std::printf("%s\n", control.name);
            return 0;
        }
    }
    std::printf("%s\n", info.hwndFocus == main_window ? "main_form" : "none");
    return 0;
}

int layout(HWND main_window) {
    RECT client{};
    GetClientRect(main_window, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    for (const Control& control : controls) {
        RECT place{};
        HWND window = GetDlgItem(main_window, control.id);
        GetWindowRect(window, &place);
        MapWindowPoints(HWND_DESKTOP, main_window, reinterpret_cast<POINT*>(&place), 2);
        std::printf("%s %ld %ld %ld %ld %s\n", control.name, place.left, place.top,
                    place.right - place.left, place.bottom - place.top,
                    IsWindowVisible(window) ? "visible" : "hidden");
    }
    return 0;
}

// The designed places of the controls that the layout prints, unscaled.
int designed() {
    std::printf("client %d %d\n", kestrom::form::client_size.width,
                kestrom::form::client_size.height);
    for (const Control& control : controls) {
        for (const kestrom::form::ControlDesign& design : kestrom::form::controls) {
            if (design.name == control.name) {
                std::printf("%s %d %d %d %d%s\n", control.name, design.place.left, design.place.top,
                            design.place.width, design.place.height,
                            design.fits_its_text ? " fits" : "");
            }
        }
    }
    return 0;
}

// The suggested rectangle goes into the window's process, where its handler reads it.
int change_dpi(HWND main_window, int dpi) {
    RECT frame{};
    RECT client{};
    GetWindowRect(main_window, &frame);
    GetClientRect(main_window, &client);
    const int width = frame.right - frame.left - client.right +
                      MulDiv(kestrom::form::client_size.width, dpi, kestrom::form::designed_dpi);
    const int height = frame.bottom - frame.top - client.bottom +
                       MulDiv(kestrom::form::client_size.height, dpi, kestrom::form::designed_dpi);
    const RECT suggested{frame.left, frame.top, frame.left + width, frame.top + height};
    DWORD process_id = 0;
    GetWindowThreadProcessId(main_window, &process_id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (process == nullptr) {
        std::fputs("window_probe: cannot open the window's process\n", stderr);
        return 1;
    }
    void* place = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE,
                                 PAGE_READWRITE);
    const bool written = place != nullptr &&
                         WriteProcessMemory(process, place, &suggested, sizeof suggested, nullptr);
    if (written) {
        SendMessageW(main_window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(place));
    }
    if (place != nullptr) {
        VirtualFreeEx(process, place, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    if (!written) {
        std::fputs("window_probe: cannot write into the window's process\n", stderr);
        return 1;
    }
    return 0;
}

int close(HWND main_window) {
    PostMessageW(main_window, WM_CLOSE, 0, 0);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!IsWindow(main_window)) {
            return 0;
        }
        Sleep(100);
    }
    std::fputs("window_probe: the window stays open\n", stderr);
    return 1;
}

int control_command(HWND main_window, std::string_view command, std::string_view name) {
    const Control* control = control_named(name);
    if (control == nullptr) {
        return 1;
    }
    HWND window = GetDlgItem(main_window, control->id);
    if (command == "text") {
        print_utf8(without_carriage_returns(text_of(window)));
        return 0;
    }
    RECT place{};
    GetWindowRect(window, &place);
    std::printf("%ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    return 0;
}

// The text as the command line gave it in UTF-16, which the narrow arguments could not carry.
int put_on_clipboard() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        return 2;
    }
    std::wstring text;
    for (const wchar_t* character = arguments[2]; *character != L'\0'; ++character) {
        if (character[0] == L'\\' && character[1] == L'n') {
            text += L"\r\n";
            ++character;
        } else {
            text += *character;
        }
    }
    LocalFree(arguments);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(copy), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(copy);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(copy);
        return 1;
    }
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, copy);
    CloseClipboard();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Line breaks as "\n" alone, as the test compares them.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "clipboard") {
        return put_on_clipboard();
    }
    if (command == "designed") {
        return designed();
    }
    HWND main_window = wait_for_main_window();
    if (main_window == nullptr) {
        return 1;
    }
    if (command == "wait") {
        print_utf8(text_of(main_window));
        print_utf8(L"\n");
        return 0;
    }
    if ((command == "text" || command == "screen") && argc == 3) {
        return control_command(main_window, command, argv[2]);
    }
    if (command == "focus") {
        return focus(main_window);
    }
    if (command == "layout") {
        return layout(main_window);
    }
    if (command == "dpi" && argc == 3) {
        return change_dpi(main_window, std::atoi(argv[2]));
    }
    if (command == "failure-box") {
        return failure_box(main_window);
    }
    if (command == "close") {
        return close(main_window);
    }
    std::fputs("usage: window_probe wait|text CONTROL|focus|layout|designed|dpi DPI|screen CONTROL|"
               "failure-box|close\n",
               stderr);
    return 2;
}
