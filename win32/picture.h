#pragma once

#include <ocidl.h>
#include <windows.h>

namespace kestrom::win32 {

// The window's picture, the JPEG in the program's resources, decoded by the system's picture
// object (OLE) once at start.
class Picture {
public:
    explicit Picture(HINSTANCE instance);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    // Draws the whole picture scaled into `target`; nothing when it could not be decoded.
    void draw(HDC dc, const RECT& target) const;

private:
    IPicture* picture_ = nullptr;
};

} // namespace kestrom::win32
