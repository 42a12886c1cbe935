#pragma once

// Values of the window program that the build passes in; the id and the two web addresses are
// settings, the title a fixed text shared with the launcher.

namespace kestrom {

// The program's name for the desktop and the caption of its error box; the main window has a
// caption of its own.
inline constexpr char application_title[] = KESTROM_APPLICATION_TITLE;

// Reverse-DNS id: the desktop file name, which the launcher and the metainfo share.
inline constexpr char application_id[] = KESTROM_APPLICATION_ID;

inline constexpr char maker_web_address[] = KESTROM_MAKER_URL;
inline constexpr char club_web_address[] = KESTROM_CLUB_URL;

} // namespace kestrom
