#pragma once

#include "win32/picture.h"

#include <memory>
#include <windows.h>

namespace kestrom::win32 {

// How a link label looks: as stored until the pointer first enters it, underlined and blue while
// the pointer is over it, black after the pointer has left it.
enum class LinkLook { stored, hover, plain };

// The program's one window: the VIN field and the check button, the result memo, the picture
// and the two links, laid out from the stored 96-dpi layout at the screen's pixel density.
class Tmain_form {
public:
    explicit Tmain_form(HINSTANCE instance);
    Tmain_form(const Tmain_form&) = delete;
    Tmain_form& operator=(const Tmain_form&) = delete;
    ~Tmain_form();

    // Creates the window at its designed place and shows it; false when Windows refused.
    bool create(int show_command);
    HWND handle() const { return window_; }

    // Keys that the window takes before the dialog manager does: Alt+S checks, Enter clicks the
    // focused button and does nothing in the field, as the window has no default button.
    bool take_key(const MSG& message);

private:
    struct Fonts;

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);
    static LRESULT CALLBACK control_procedure(HWND control, UINT message, WPARAM wparam,
                                              LPARAM lparam, UINT_PTR id, DWORD_PTR form);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_control(HWND control, UINT message, WPARAM wparam, LPARAM lparam);
    void create_controls();
    void use_dpi(UINT dpi);
    void lay_out();
    void paint();
    void command(int id, int code);
    LRESULT control_colour(HDC dc, HWND control);
    void upper_case_field();
    void paste_into_field();
    void report_failure(const std::wstring& message);

    void bSprawdzClick();
    void Label1Click();
    void Label1MouseEnter(HWND sender);
    void Label1MouseLeave(HWND sender);
    void Label2Click();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND eVin = nullptr;
    HWND bSprawdz = nullptr;
    HWND Image1 = nullptr;
    HWND mWynik = nullptr;
    HWND focused_ = nullptr; // the control that gets the focus back when the window is activated
    LinkLook label1_look_ = LinkLook::stored;
    LinkLook label2_look_ = LinkLook::stored;
    UINT dpi_ = 96;
    std::unique_ptr<Fonts> fonts_;
    HBRUSH memo_brush_;
    Picture picture_;
};

} // namespace kestrom::win32
