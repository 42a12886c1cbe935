#pragma once

// The main window as it is designed, once for every front end that draws it: each control's
// place in pixels at 96 dpi in the client area of the designed size, how it follows a client
// area of another size, its font, text and accessible name, the links' looks and the tab order.
// The Qt window's form file holds the same design (a test compares them); the Win32 window lays
// itself out from this.

#include "window_rules/readable_colour.h"

#include <array>
#include <optional>
#include <string_view>

namespace kestrom::form {

// The density at which the places and font heights below are given.
inline constexpr int designed_dpi = 96;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// How a control follows a client area wider or higher than designed (or narrower, lower): it
// keeps its distance to the left and top edges, and to the right or bottom edge where it says so.
enum class Follows {
    nothing,          // stays where it is designed
    right_edge,       // moves with the right edge
    width,            // grows with the width
    width_and_height, // grows with the width and the height
};

// A font by its character height in pixels at 96 dpi, and the point size that makes it there:
// 11 px is 8 points, 15 px is 11 points.
struct Font {
    std::string_view family;
    int pixel_height = 0;
    int point_size = 0;

    bool operator==(const Font&) const = default;
};

inline constexpr Font panel_font{"Arial", 11, 8};
inline constexpr Font link_font{"Arial", 15, 11};

// The lowered or raised edge of a panel, drawn inside its place.
enum class Bevel { none, raised, lowered };

enum class Control { Panel1, Panel2, Panel3, Label1, Label2, eVin, bSprawdz, Image1, mWynik };

struct ControlDesign {
    Control control = Control::Panel1;
    std::string_view name{};
    Rect place{}; // in the client area at 96 dpi
    Follows follows = Follows::nothing;
    std::optional<Font> font{}; // none: the control shows no text
    std::string_view text{};    // UTF-8; "&" before the access key's letter
    std::string_view accessible_name{};
    Bevel bevel = Bevel::none;
    bool fits_its_text = false; // its width is its text's in its font, not the designed width
};

// The panels are frames that the window draws: the top band, the lower area and the picture's
// frame, each with a bevel of one pixel.
inline constexpr int bevel_width = 1;

// Keyed by control, in the order of creation.
inline constexpr std::array<ControlDesign, 9> controls{{
    {.control = Control::Panel1,
     .name = "Panel1",
     .place = {0, 0, 318, 65},
     .follows = Follows::width,
     .accessible_name = "Sprawdzanie numeru VIN",
     .bevel = Bevel::raised},
    {.control = Control::Panel2,
     .name = "Panel2",
     .place = {0, 65, 318, 191},
     .follows = Follows::width_and_height,
     .accessible_name = "Wynik",
     .bevel = Bevel::raised},
    {.control = Control::Panel3,
     .name = "Panel3",
     .place = {224, 1, 93, 63},
     .follows = Follows::right_edge,
     .accessible_name = "Ramka zdjęcia",
     .bevel = Bevel::lowered},
    {.control = Control::Label1,
     .name = "Label1",
     .place = {160, 8, 60, 17},
     .follows = Follows::nothing,
     .font = link_font,
     .text = "ZUNTAR",
     .accessible_name = "ZUNTAR",
     .fits_its_text = true},
    {.control = Control::Label2,
     .name = "Label2",
     .place = {144, 32, 78, 17},
     .follows = Follows::nothing,
     .font = link_font,
     .text = "Klub Zuvive",
     .accessible_name = "Klub Zuvive",
     .fits_its_text = true},
    {.control = Control::eVin,
     .name = "eVin",
     .place = {16, 8, 121, 22},
     .follows = Follows::nothing,
     .font = panel_font,
     .text = "WPISZ VIN",
     .accessible_name = "Numer VIN"},
    {.control = Control::bSprawdz,
     .name = "bSprawdz",
     .place = {16, 32, 121, 25},
     .follows = Follows::nothing,
     .font = panel_font,
     .text = "&Sprawdź",
     .accessible_name = "Sprawdź"},
    {.control = Control::Image1,
     .name = "Image1",
     .place = {226, 3, 89, 59},
     .follows = Follows::right_edge,
     .accessible_name = "Zdjęcie samochodu"},
    {.control = Control::mWynik,
     .name = "mWynik",
     .place = {1, 66, 316, 189},
     .follows = Follows::width_and_height,
     .font = panel_font,
     .accessible_name = "Wynik sprawdzenia"},
}};

inline constexpr const ControlDesign& design_of(Control control) {
    for (const ControlDesign& design : controls) {
        if (design.control == control) {
            return design;
        }
    }
    return controls.front(); // every control is in the table
}

// The window at its designed place on the screen, with the client area the places are given in.
inline constexpr int window_left = 192;
inline constexpr int window_top = 106;
inline constexpr Size client_size{318, 256};

inline constexpr std::array<Control, 3> tab_order{Control::eVin, Control::bSprawdz,
                                                  Control::mWynik};

// The memo keeps this background on every colour scheme.
inline constexpr Rgb memo_background{192, 192, 192};

// How a link label looks: as stored until the pointer first enters it, underlined and blue while
// the pointer is over it, black after the pointer has left it.
enum class LinkLook { stored, hover, plain };

struct LinkLookDesign {
    bool underlined;
    std::optional<Rgb> colour; // none: the colour scheme's window text
};

inline constexpr LinkLookDesign design_of(LinkLook look) {
    switch (look) {
    case LinkLook::hover:
        return {true, Rgb{0, 0, 255}};
    case LinkLook::plain:
        return {false, Rgb{0, 0, 0}};
    case LinkLook::stored:
        break;
    }
    return {false, std::nullopt};
}

// Pixels at 96 dpi as `dpi` makes them, rounded to the nearest (halves away from zero), as
// Windows' MulDiv rounds.
int scaled(int designed_pixels, int dpi);

// Where a control stands at `dpi` in a client area of `client` pixels: its designed place
// scaled, moved or grown by what the client area has more (or less) than the designed size
// scaled.
Rect place_at(const ControlDesign& design, int dpi, Size client);

} // namespace kestrom::form
