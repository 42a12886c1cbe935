#include "win32/picture.h"

#include "win32/resource_ids.h"

#include <cstring>
#include <olectl.h>

namespace kestrom::win32 {

namespace {

// The resource's bytes in a stream that owns a copy of them, as the picture object reads them.
IStream* resource_stream(HINSTANCE instance, DWORD& size) {
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(picture_resource), RT_RCDATA);
    HGLOBAL loaded = resource == nullptr ? nullptr : LoadResource(instance, resource);
    const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
    if (bytes == nullptr) {
        return nullptr;
    }
    size = SizeofResource(instance, resource);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr) {
        return nullptr;
    }
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        GlobalFree(copy);
        return nullptr;
    }
    return stream;
}

} // namespace

Picture::Picture(HINSTANCE instance) {
    DWORD size = 0;
    IStream* stream = resource_stream(instance, size);
    if (stream == nullptr) {
        return;
    }
    if (FAILED(OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture_)))) {
        picture_ = nullptr;
    }
    stream->Release();
}

Picture::~Picture() {
    if (picture_ != nullptr) {
        picture_->Release();
    }
}

// The picture object draws a bitmap with the plainest stretching, which leaves a picture shrunk
// to a third ragged; its bitmap is drawn here with halftone stretching instead.
void Picture::draw(HDC dc, const RECT& target) const {
    OLE_HANDLE handle = 0;
    if (picture_ == nullptr || FAILED(picture_->get_Handle(&handle))) {
        return;
    }
    const auto bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

} // namespace kestrom::win32
