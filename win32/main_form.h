#pragma once

#include "win32/picture.h"
#include "window_rules/form_design.h"

#include <array>
#include <memory>
#include <windows.h>

namespace kestrom::win32 {

// The program's one window: the VIN field and the check button, the result memo, the picture
// and the two links, laid out from the designed form at the window's own pixel density.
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

    // A link label and how it looks now.
    struct Link {
        HWND label = nullptr;
        form::LinkLook look = form::LinkLook::stored;
    };

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);
    static LRESULT CALLBACK control_procedure(HWND control, UINT message, WPARAM wparam,
                                              LPARAM lparam, UINT_PTR id, DWORD_PTR form);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_control(HWND control, UINT message, WPARAM wparam, LPARAM lparam);
    void create_controls();
    void use_dpi(UINT dpi);
    int scaled(int designed_pixels) const;
    RECT frame_for_client() const;
    form::Size client_size() const;
    HWND window_of(form::Control control) const;
    Link* link_of(HWND control);
    void show_look(Link& link, form::LinkLook look);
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
    Link Label1;
    Link Label2;
    HWND eVin = nullptr;
    HWND bSprawdz = nullptr;
    HWND Image1 = nullptr;
    HWND mWynik = nullptr;
    HWND focused_ = nullptr; // the control that gets the focus back when the window is activated
    UINT dpi_ = form::designed_dpi;
    std::unique_ptr<Fonts> fonts_;
    HBRUSH memo_brush_;
    Picture picture_;
};

} // namespace kestrom::win32
