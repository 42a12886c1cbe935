// kestrom.exe: the window program for Windows. Takes no arguments; exits with 0 once its window
// is closed.
#include "win32/main_form.h"

#include <commctrl.h>
#include <ole2.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    // OLE decodes the picture; the common controls give the controls the system's visual style.
    OleInitialize(nullptr);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    int exit_code = 1;
    {
        kestrom::win32::Tmain_form main_form(instance);
        if (main_form.create(show_command)) {
            MSG message{};
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (main_form.take_key(message) || IsDialogMessageW(main_form.handle(), &message)) {
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            exit_code = static_cast<int>(message.wParam);
        }
    }
    OleUninitialize();
    return exit_code;
}
