#pragma once

// The main window's stored layout in pixels at 96 pixels per inch, from which every size on the
// screen is scaled.

namespace kestrom::win32 {

inline constexpr int designed_dpi = 96;

struct DesignedRect {
    int left;
    int top;
    int width;
    int height;
};

// The window at its designed place, with the client area that the controls are laid out for;
// the frame around it is the system's.
inline constexpr int window_left = 192;
inline constexpr int window_top = 106;
inline constexpr int client_width = 318;
inline constexpr int client_height = 256;

// The top band takes the whole width; the picture's frame keeps the right end of it, inside the
// band's one-pixel bevel.
inline constexpr int top_band_height = 65;
inline constexpr int bevel_width = 1;
inline constexpr int picture_frame_width = 93;
inline constexpr int picture_inset = 2; // the frame's lowered bevel and its border of one pixel

inline constexpr DesignedRect label1_place{160, 8, 0, 17}; // width: fits its caption
inline constexpr DesignedRect label2_place{144, 32, 0, 17};
inline constexpr DesignedRect vin_place{16, 8, 121, 22};
inline constexpr DesignedRect check_button_place{16, 32, 121, 25};

// Character heights in pixels: 11 px is 8 points, 15 px is 11 points. No control shows the
// window's own font, "MS Sans Serif": the memo, its one child, has a font of its own.
inline constexpr int panel_font_height = 11; // Arial: the field, the button and the memo
inline constexpr int link_font_height = 15;  // Arial: the two link labels

} // namespace kestrom::win32
