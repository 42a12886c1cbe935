#include "win32/main_form.h"

#include "decoder/text/utf16.h"
#include "win32/control_ids.h"
#include "win32/layout.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"
#include "window_rules/application.h"
#include "window_rules/field_text.h"
#include "window_rules/introductory_note.h"
#include "window_rules/memo_text.h"
#include "window_rules/readable_colour.h"
#include "window_rules/window_texts.h"

#include <commctrl.h>
#include <exception>
#include <shellapi.h>
#include <string>

namespace kestrom::win32 {

namespace {

std::wstring wide_from_utf8(std::string_view utf8) {
    return wide(utf16_from_utf8(utf8));
}

COLORREF colour_ref(Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

Rgb rgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The note as the edit control breaks lines: CR LF.
std::wstring note_with_line_breaks() {
    std::wstring note;
    for (const wchar_t character : wide_from_utf8(introductory_note)) {
        if (character == L'\n') {
            note += L'\r';
        }
        note += character;
    }
    return note;
}

// A panel's bevel, `width` pixels wide, light above and left for a raised one.
void draw_bevel(HDC dc, RECT rect, int width, bool raised) {
    HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH dark = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH top_left = raised ? light : dark;
    HBRUSH bottom_right = raised ? dark : light;
    const RECT top{rect.left, rect.top, rect.right, rect.top + width};
    const RECT left{rect.left, rect.top, rect.left + width, rect.bottom};
    const RECT bottom{rect.left, rect.bottom - width, rect.right, rect.bottom};
    const RECT right{rect.right - width, rect.top, rect.right, rect.bottom};
    FillRect(dc, &bottom, bottom_right);
    FillRect(dc, &right, bottom_right);
    FillRect(dc, &top, top_left);
    FillRect(dc, &left, top_left);
}

// The system hands the address to the default browser, with the active window as the owner of
// any message it shows itself; the outcome is the system's to report.
void open_web_address(const char* address) {
    ShellExecuteW(GetActiveWindow(), L"open", wide_from_utf8(address).c_str(), L"", L"", SW_SHOW);
}

// Reports a failure that escaped a handler and lets the window go on.
void report_escaped_failure(HWND window, const std::exception& failure) {
    MessageBoxW(window, wide_from_utf8(failure_message(failure)).c_str(),
                wide_from_utf8(application_title).c_str(), MB_OK | MB_ICONERROR);
}

// What a check writes into the memo, gathered for one setting of the edit control's text.
class EditMemo final : public MemoWriter {
public:
    void clear() override {
        text.clear();
        cleared = true;
    }
    void append(std::u16string_view piece) override { text += piece; }

    std::u16string text;
    bool cleared = false;
};

HWND create_control(HWND parent, DWORD extended_style, const wchar_t* kind, const wchar_t* text,
                    DWORD style, int id) {
    return CreateWindowExW(extended_style, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                           nullptr);
}

// Screen readers name an edit control after the static text that comes before it; these texts
// take no room on the screen.
void create_accessible_name(HWND parent, const wchar_t* name, int id) {
    create_control(parent, 0, L"STATIC", name, SS_LEFT, id);
}

} // namespace

struct Tmain_form::Fonts {
    explicit Fonts(UINT dpi)
        : panel(make(dpi, panel_font_height, false))
        , link(make(dpi, link_font_height, false))
        , link_underlined(make(dpi, link_font_height, true)) {}
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        DeleteObject(panel);
        DeleteObject(link);
        DeleteObject(link_underlined);
    }

    // Arial at a character height given in pixels at 96 dpi.
    static HFONT make(UINT dpi, int height, bool underlined) {
        return CreateFontW(-MulDiv(height, static_cast<int>(dpi), designed_dpi), 0, 0, 0, FW_NORMAL,
                           FALSE, underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    }

    HFONT panel;
    HFONT link;
    HFONT link_underlined;
};

Tmain_form::Tmain_form(HINSTANCE instance)
    : instance_(instance)
    , memo_brush_(CreateSolidBrush(colour_ref(memo_background)))
    , picture_(instance) {}

Tmain_form::~Tmain_form() {
    DeleteObject(memo_brush_);
}

bool Tmain_form::create(int show_command) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance_;
    window_class.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(icon_resource));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(icon_resource),
                                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = main_window_class;
    if (RegisterClassExW(&window_class) == 0) {
        return false;
    }

    HDC screen = GetDC(nullptr);
    dpi_ = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const auto scaled = [this](int pixels) {
        return MulDiv(pixels, static_cast<int>(dpi_), designed_dpi);
    };
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, scaled(client_width), scaled(client_height)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const std::wstring caption = wide_from_utf8(window_caption());
    if (CreateWindowExW(0, main_window_class, caption.c_str(), style, scaled(window_left),
                        scaled(window_top), frame.right - frame.left, frame.bottom - frame.top,
                        nullptr, nullptr, instance_, this) == nullptr) {
        return false;
    }
    ShowWindow(window_, show_command);
    UpdateWindow(window_);
    return true;
}

bool Tmain_form::take_key(const MSG& message) {
    // Alt+S, the accelerator of "&Sprawdź", clicks the button where the focus is; the dialog
    // manager would click it as the mouse does, and move the focus onto it.
    if (message.message == WM_SYSKEYDOWN && message.wParam == 'S') {
        bSprawdzClick();
        return true;
    }
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) {
        return false;
    }
    if (message.hwnd == bSprawdz) {
        SendMessageW(bSprawdz, BM_CLICK, 0, 0);
        return true;
    }
    return message.hwnd == eVin;
}

LRESULT CALLBACK Tmain_form::window_procedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<Tmain_form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Tmain_form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    try {
        return form->handle(message, wparam, lparam);
    } catch (const std::exception& failure) {
        report_escaped_failure(window, failure);
        return 0;
    }
}

LRESULT CALLBACK Tmain_form::control_procedure(HWND control, UINT message, WPARAM wparam,
                                               LPARAM lparam, UINT_PTR, DWORD_PTR form) {
    auto& self = *reinterpret_cast<Tmain_form*>(form);
    try {
        return self.handle_control(control, message, wparam, lparam);
    } catch (const std::exception& failure) {
        report_escaped_failure(self.window_, failure);
        return 0;
    }
}

LRESULT Tmain_form::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        create_controls();
        use_dpi(dpi_);
        // The first activation puts the focus into eVin, which then shows its text selected, ready
        // to be typed over. Selected once the field has its width, which it scrolls to.
        SendMessageW(eVin, EM_SETSEL, 0, -1);
        focused_ = eVin;
        return 0;
    case WM_SIZE:
        lay_out();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        picture_.draw(item.hDC, item.rcItem);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return control_colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_COMMAND:
        command(LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus)) {
                focused_ = focus;
            }
        }
        return 0;
    case WM_SETFOCUS:
        SetFocus(focused_);
        return 0;
    case WM_DPICHANGED: {
        use_dpi(HIWORD(wparam));
        const auto& suggested = *reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wparam, lparam);
    }
}

LRESULT Tmain_form::handle_control(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
    const bool is_label = control == Label1 || control == Label2;
    switch (message) {
    case WM_MOUSEMOVE:
        if (is_label && (control == Label1 ? label1_look_ : label2_look_) != LinkLook::hover) {
            TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, control, 0};
            TrackMouseEvent(&tracking);
            Label1MouseEnter(control);
        }
        break;
    case WM_MOUSELEAVE:
        if (is_label) {
            Label1MouseLeave(control);
        }
        break;
    case WM_SETCURSOR:
        if (is_label) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // IDC_HAND
            return TRUE;
        }
        break;
    case WM_PASTE:
        if (control == eVin) {
            paste_into_field();
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // Tab moves the focus on from the memo instead of going into its text.
        if (control == mWynik) {
            const auto* key = reinterpret_cast<const MSG*>(lparam);
            const LRESULT code = DefSubclassProc(control, message, wparam, lparam);
            const bool tab = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB;
            return tab ? code & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB) : code;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, control_procedure, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

// In creation order, which is the order of the tab stops: the field, the button, the memo.
void Tmain_form::create_controls() {
    Label1 = create_control(window_, 0, L"STATIC", L"ZUNTAR", SS_LEFT | SS_NOTIFY, id_label1);
    Label2 = create_control(window_, 0, L"STATIC", L"Klub Zuvive", SS_LEFT | SS_NOTIFY, id_label2);
    create_accessible_name(window_, L"Numer VIN", id_vin_name);
    eVin = create_control(window_, WS_EX_CLIENTEDGE, L"EDIT", L"WPISZ VIN",
                          WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, id_vin);
    bSprawdz = create_control(window_, 0, L"BUTTON", L"&Sprawd\u017a", WS_TABSTOP | BS_PUSHBUTTON,
                              id_check_button);
    Image1 =
        create_control(window_, 0, L"STATIC", L"Zdj\u0119cie samochodu", SS_OWNERDRAW, id_picture);
    create_accessible_name(window_, L"Wynik sprawdzenia", id_result_name);
    mWynik = create_control(window_, WS_EX_CLIENTEDGE, L"EDIT", note_with_line_breaks().c_str(),
                            WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                ES_WANTRETURN,
                            id_result);
    // Neither edit control has a length limit of its own.
    SendMessageW(eVin, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(mWynik, EM_SETLIMITTEXT, 0, 0);
    for (HWND control : {Label1, Label2, eVin, mWynik}) {
        SetWindowSubclass(control, control_procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }
}

void Tmain_form::use_dpi(UINT dpi) {
    dpi_ = dpi;
    auto fonts = std::make_unique<Fonts>(dpi);
    for (HWND control : {eVin, bSprawdz, mWynik}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->panel), TRUE);
    }
    for (HWND label : {Label1, Label2}) {
        const bool hover = (label == Label1 ? label1_look_ : label2_look_) == LinkLook::hover;
        SendMessageW(label, WM_SETFONT,
                     reinterpret_cast<WPARAM>(hover ? fonts->link_underlined : fonts->link), TRUE);
    }
    // The edit control keeps some pixels free at each side, which would leave the designed 121
    // pixels too narrow for a 17-character VIN; one pixel stays free on the left.
    SendMessageW(eVin, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(MulDiv(1, static_cast<int>(dpi), designed_dpi), 0));
    fonts_ = std::move(fonts);
    lay_out();
}

void Tmain_form::lay_out() {
    if (fonts_ == nullptr) {
        return;
    }
    const auto scaled = [this](int pixels) {
        return MulDiv(pixels, static_cast<int>(dpi_), designed_dpi);
    };
    RECT client{};
    GetClientRect(window_, &client);
    const int band = scaled(top_band_height);
    const int bevel = scaled(bevel_width);
    const auto place = [](HWND control, int left, int top, int width, int height) {
        MoveWindow(control, left, top, width, height, TRUE);
    };
    const auto place_designed = [&](HWND control, const DesignedRect& rect) {
        place(control, scaled(rect.left), scaled(rect.top), scaled(rect.width),
              scaled(rect.height));
    };
    // Each label fits its caption in the font at hand.
    const auto place_label = [&](HWND label, const DesignedRect& rect) {
        const std::wstring caption = window_text(label);
        HDC dc = GetDC(label);
        HGDIOBJ previous = SelectObject(dc, fonts_->link);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(label, dc);
        place(label, scaled(rect.left), scaled(rect.top), size.cx, scaled(rect.height));
    };
    place_label(Label1, label1_place);
    place_label(Label2, label2_place);
    place_designed(eVin, vin_place);
    place_designed(bSprawdz, check_button_place);
    const int frame_left = client.right - bevel - scaled(picture_frame_width);
    const int inset = scaled(picture_inset);
    place(Image1, frame_left + inset, bevel + inset, scaled(picture_frame_width) - 2 * inset,
          band - 2 * bevel - 2 * inset);
    place(mWynik, bevel, band + bevel, client.right - 2 * bevel, client.bottom - band - 2 * bevel);
    InvalidateRect(window_, nullptr, TRUE);
}

// The panels are the window's own drawing: the top band's and the lower area's raised bevels,
// and the lowered bevel of the picture's frame.
void Tmain_form::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const int band = MulDiv(top_band_height, static_cast<int>(dpi_), designed_dpi);
    const int bevel = MulDiv(bevel_width, static_cast<int>(dpi_), designed_dpi);
    const int frame_width = MulDiv(picture_frame_width, static_cast<int>(dpi_), designed_dpi);
    draw_bevel(dc, RECT{0, 0, client.right, band}, bevel, true);
    draw_bevel(dc, RECT{0, band, client.right, client.bottom}, bevel, true);
    draw_bevel(dc,
               RECT{client.right - bevel - frame_width, bevel, client.right - bevel, band - bevel},
               bevel, false);
    EndPaint(window_, &paint);
}

void Tmain_form::command(int id, int code) {
    switch (id) {
    case id_check_button:
        if (code == BN_CLICKED) {
            bSprawdzClick();
        }
        break;
    case id_label1:
        if (code == STN_CLICKED) {
            Label1Click();
        }
        break;
    case id_label2:
        if (code == STN_CLICKED) {
            Label2Click();
        }
        break;
    case id_vin:
        if (code == EN_CHANGE) {
            upper_case_field();
        }
        break;
    default:
        break;
    }
}

LRESULT Tmain_form::control_colour(HDC dc, HWND control) {
    if (control == mWynik) {
        // The memo keeps its stored background on every colour scheme; its text follows that
        // background, so that it reads on light and dark schemes alike.
        SetTextColor(dc, colour_ref(readable_text_colour(rgb(GetSysColor(COLOR_WINDOWTEXT)),
                                                         memo_background)));
        SetBkColor(dc, colour_ref(memo_background));
        return reinterpret_cast<LRESULT>(memo_brush_);
    }
    if (control == Label1 || control == Label2) {
        switch (control == Label1 ? label1_look_ : label2_look_) {
        case LinkLook::stored:
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            break;
        case LinkLook::hover:
            SetTextColor(dc, RGB(0, 0, 255));
            break;
        case LinkLook::plain:
            SetTextColor(dc, RGB(0, 0, 0));
            break;
        }
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return DefWindowProcW(window_, control == eVin ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                          reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

// Every change of the field's text, typed, pasted, dropped or set, comes here; the text is put
// back in upper case with the caret and selection where they were.
void Tmain_form::upper_case_field() {
    const std::wstring text = window_text(eVin);
    const std::wstring upper = wide(upper_case_keeping_positions(utf16(text)));
    if (upper == text) {
        return;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(eVin, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SetWindowTextW(eVin, upper.c_str());
    SendMessageW(eVin, EM_SETSEL, start, end);
}

void Tmain_form::paste_into_field() {
    if (!OpenClipboard(eVin)) {
        return;
    }
    std::wstring pasted;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            pasted = text;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const std::wstring vin = wide(vin_from_pasted_text(utf16(pasted)));
    if (!vin.empty()) {
        SendMessageW(eVin, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(vin.c_str()));
    }
}

void Tmain_form::report_failure(const std::wstring& message) {
    MessageBoxW(window_, message.c_str(), wide_from_utf8(application_title).c_str(),
                MB_OK | MB_ICONERROR);
}

// The check yields its lines, the header alone for a table that could not be read; the box that
// says why comes after the memo shows the lines. The end of the result is then in view.
void Tmain_form::bSprawdzClick() {
    EditMemo memo;
    const std::u16string problem = check_into_memo(utf16(window_text(eVin)), u"\r\n", memo);
    if (memo.cleared) {
        SetWindowTextW(mWynik, wide(memo.text).c_str());
        const LRESULT end = GetWindowTextLengthW(mWynik);
        SendMessageW(mWynik, EM_SETSEL, static_cast<WPARAM>(end), end);
        SendMessageW(mWynik, EM_SCROLLCARET, 0, 0);
    }
    if (!problem.empty()) {
        report_failure(wide(problem));
    }
}

void Tmain_form::Label1Click() {
    open_web_address(maker_web_address);
}

void Tmain_form::Label1MouseEnter(HWND sender) {
    (sender == Label1 ? label1_look_ : label2_look_) = LinkLook::hover;
    SendMessageW(sender, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->link_underlined), TRUE);
}

void Tmain_form::Label1MouseLeave(HWND sender) {
    (sender == Label1 ? label1_look_ : label2_look_) = LinkLook::plain;
    SendMessageW(sender, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->link), TRUE);
}

void Tmain_form::Label2Click() {
    open_web_address(club_web_address);
}

} // namespace kestrom::win32
