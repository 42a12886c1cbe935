#include "win32/main_form.h"

#include "decoder/text/utf16.h"
#include "win32/control_ids.h"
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
#include <optional>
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

// The design's text of a control, as Windows takes it.
std::wstring text_of(form::Control control) {
    return wide_from_utf8(form::design_of(control).text);
}

// The system's density, which every window has on Windows before 10 (1607).
UINT system_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// A function of user32.dll that Windows before 10 (1607) lacks, looked up when the program runs
// so that it starts there too; null there.
template <typename Function> Function newer_user32_function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The density of the monitor that the window is on, where Windows says it.
UINT dpi_of(HWND window) {
    static const auto get_dpi_for_window =
        newer_user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    const UINT dpi = get_dpi_for_window != nullptr ? get_dpi_for_window(window) : 0;
    return dpi != 0 ? dpi : system_dpi();
}

RECT rect_of(const form::Rect& place) {
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

HWND create_control(HWND parent, DWORD extended_style, const wchar_t* kind, const wchar_t* text,
                    DWORD style, int id) {
    return CreateWindowExW(extended_style, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                           nullptr);
}

// Screen readers name an edit control after the static text that comes before it; these texts
// take no room on the screen.
void create_accessible_name(HWND parent, form::Control control, int id) {
    create_control(parent, 0, L"STATIC",
                   wide_from_utf8(form::design_of(control).accessible_name).c_str(), SS_LEFT, id);
}

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// A label is as wide as its text in its font at hand.
int text_width(HWND control, HFONT font) {
    const std::wstring text = window_text(control);
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size.cx;
}

} // namespace

struct Tmain_form::Fonts {
    explicit Fonts(UINT dpi)
        : panel(make(dpi, form::panel_font, false))
        , link(make(dpi, form::link_font, false))
        , link_underlined(make(dpi, form::link_font, true)) {}
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        DeleteObject(panel);
        DeleteObject(link);
        DeleteObject(link_underlined);
    }

    // The font at its character height scaled to `dpi`.
    static HFONT make(UINT dpi, const form::Font& font, bool underlined) {
        return CreateFontW(-form::scaled(font.pixel_height, static_cast<int>(dpi)), 0, 0, 0,
                           FW_NORMAL, FALSE, underlined ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, wide_from_utf8(font.family).c_str());
    }

    HFONT of(const form::Font& font) const { return font == form::link_font ? link : panel; }

    HFONT panel;
    HFONT link;
    HFONT link_underlined;
};

Tmain_form::Tmain_form(HINSTANCE instance)
    : instance_(instance)
    , memo_brush_(CreateSolidBrush(colour_ref(form::memo_background)))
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

    // Sized at the system's density first: the window's own is known once it exists, on the
    // monitor where Windows puts it.
    dpi_ = system_dpi();
    const std::wstring caption = wide_from_utf8(window_caption());
    const RECT frame = frame_for_client();
    if (CreateWindowExW(0, main_window_class, caption.c_str(), window_style,
                        scaled(form::window_left), scaled(form::window_top),
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                        instance_, this) == nullptr) {
        return false;
    }
    const UINT own_dpi = dpi_of(window_);
    if (own_dpi != dpi_) {
        use_dpi(own_dpi);
        const RECT own_frame = frame_for_client();
        SetWindowPos(window_, nullptr, 0, 0, own_frame.right - own_frame.left,
                     own_frame.bottom - own_frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    Link* link = link_of(control);
    const bool is_label = link != nullptr;
    switch (message) {
    case WM_MOUSEMOVE:
        if (is_label && link->look != form::LinkLook::hover) {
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
    using form::Control;
    Label1.label = create_control(window_, 0, L"STATIC", text_of(Control::Label1).c_str(),
                                  SS_LEFT | SS_NOTIFY, id_label1);
    Label2.label = create_control(window_, 0, L"STATIC", text_of(Control::Label2).c_str(),
                                  SS_LEFT | SS_NOTIFY, id_label2);
    create_accessible_name(window_, Control::eVin, id_vin_name);
    eVin = create_control(window_, WS_EX_CLIENTEDGE, L"EDIT", text_of(Control::eVin).c_str(),
                          WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, id_vin);
    bSprawdz = create_control(window_, 0, L"BUTTON", text_of(Control::bSprawdz).c_str(),
                              WS_TABSTOP | BS_PUSHBUTTON, id_check_button);
    Image1 =
        create_control(window_, 0, L"STATIC",
                       wide_from_utf8(form::design_of(Control::Image1).accessible_name).c_str(),
                       SS_OWNERDRAW, id_picture);
    create_accessible_name(window_, Control::mWynik, id_result_name);
    mWynik = create_control(window_, WS_EX_CLIENTEDGE, L"EDIT", note_with_line_breaks().c_str(),
                            WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                ES_WANTRETURN,
                            id_result);
    // Neither edit control has a length limit of its own.
    SendMessageW(eVin, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(mWynik, EM_SETLIMITTEXT, 0, 0);
    for (HWND control : {Label1.label, Label2.label, eVin, mWynik}) {
        SetWindowSubclass(control, control_procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }
}

void Tmain_form::use_dpi(UINT dpi) {
    dpi_ = dpi;
    auto fonts = std::make_unique<Fonts>(dpi);
    for (HWND control : {eVin, bSprawdz, mWynik}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->panel), TRUE);
    }
    for (const Link* link : {&Label1, &Label2}) {
        const bool hover = form::design_of(link->look).underlined;
        SendMessageW(link->label, WM_SETFONT,
                     reinterpret_cast<WPARAM>(hover ? fonts->link_underlined : fonts->link), TRUE);
    }
    // The edit control keeps some pixels free at each side, which would leave the designed 121
    // pixels too narrow for a 17-character VIN; one pixel stays free on the left.
    SendMessageW(eVin, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(scaled(1), 0));
    fonts_ = std::move(fonts);
    lay_out();
}

// The one scaling of the design's pixels to the window's density.
int Tmain_form::scaled(int designed_pixels) const {
    return form::scaled(designed_pixels, static_cast<int>(dpi_));
}

// The frame of the window whose client area has the designed size at the window's density, with
// the frame's own size at that density where Windows knows it.
RECT Tmain_form::frame_for_client() const {
    static const auto adjust_for_dpi =
        newer_user32_function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>(
            "AdjustWindowRectExForDpi");
    RECT frame{0, 0, scaled(form::client_size.width), scaled(form::client_size.height)};
    if (adjust_for_dpi == nullptr || !adjust_for_dpi(&frame, window_style, FALSE, 0, dpi_)) {
        AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    }
    return frame;
}

// The control's window; none for the panels, which the window draws itself.
HWND Tmain_form::window_of(form::Control control) const {
    switch (control) {
    case form::Control::Label1:
        return Label1.label;
    case form::Control::Label2:
        return Label2.label;
    case form::Control::eVin:
        return eVin;
    case form::Control::bSprawdz:
        return bSprawdz;
    case form::Control::Image1:
        return Image1;
    case form::Control::mWynik:
        return mWynik;
    case form::Control::Panel1:
    case form::Control::Panel2:
    case form::Control::Panel3:
        break;
    }
    return nullptr;
}

Tmain_form::Link* Tmain_form::link_of(HWND control) {
    for (Link* link : {&Label1, &Label2}) {
        if (control != nullptr && link->label == control) {
            return link;
        }
    }
    return nullptr;
}

form::Size Tmain_form::client_size() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

void Tmain_form::lay_out() {
    if (fonts_ == nullptr) {
        return;
    }
    const form::Size client = client_size();
    for (const form::ControlDesign& design : form::controls) {
        HWND control = window_of(design.control);
        if (control == nullptr) {
            continue;
        }
        form::Rect place = form::place_at(design, static_cast<int>(dpi_), client);
        if (design.fits_its_text && design.font.has_value()) {
            place.width = text_width(control, fonts_->of(*design.font));
        }
        MoveWindow(control, place.left, place.top, place.width, place.height, TRUE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

// The panels are the window's own drawing: their bevels, raised or lowered as designed.
void Tmain_form::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    const form::Size client = client_size();
    for (const form::ControlDesign& design : form::controls) {
        if (design.bevel != form::Bevel::none) {
            draw_bevel(dc, rect_of(form::place_at(design, static_cast<int>(dpi_), client)),
                       scaled(form::bevel_width), design.bevel == form::Bevel::raised);
        }
    }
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
                                                         form::memo_background)));
        SetBkColor(dc, colour_ref(form::memo_background));
        return reinterpret_cast<LRESULT>(memo_brush_);
    }
    if (const Link* link = link_of(control)) {
        const std::optional<Rgb> colour = form::design_of(link->look).colour;
        SetTextColor(dc, colour.has_value() ? colour_ref(*colour) : GetSysColor(COLOR_WINDOWTEXT));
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
    show_look(*link_of(sender), form::LinkLook::hover);
}

void Tmain_form::Label1MouseLeave(HWND sender) {
    show_look(*link_of(sender), form::LinkLook::plain);
}

void Tmain_form::show_look(Link& link, form::LinkLook look) {
    link.look = look;
    HFONT font = form::design_of(look).underlined ? fonts_->link_underlined : fonts_->link;
    SendMessageW(link.label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Tmain_form::Label2Click() {
    open_web_address(club_web_address);
}

} // namespace kestrom::win32
