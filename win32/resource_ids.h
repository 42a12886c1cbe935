#pragma once

// Identifiers of the program's resources, shared by its resource script and its code.

#define KESTROM_ICON_RESOURCE 1
#define KESTROM_PICTURE_RESOURCE 2

#ifdef __cplusplus
namespace kestrom::win32 {
inline constexpr int icon_resource = KESTROM_ICON_RESOURCE;
inline constexpr int picture_resource = KESTROM_PICTURE_RESOURCE;
} // namespace kestrom::win32
#endif
