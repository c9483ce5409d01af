// A bitmap drawn with white as the transparent colour, plainly or stretched:
// the captured pictures of the game and the display's markers.
#pragma once

#include <windows.h>

class CTransBmp {
public:
    CTransBmp() = default;
    virtual ~CTransBmp() { DeleteObject(); }
    CTransBmp(const CTransBmp&) = delete;
    CTransBmp& operator=(const CTransBmp&) = delete;

    // Takes over a bitmap handle (deleting the one held).
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();
    void DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    // True when a bitmap is held (GetObject on it succeeds).
    bool HasBitmap() const;

    SIZE GetSize() const;
    // A one-bit mask of the bitmap's size: 1 where the bitmap is white. The caller deletes it.
    HBITMAP CreateMask(HDC dc) const;
    void DrawTransparent(HDC dc, int x, int y) const;
    void StretchDrawTransparent(HDC dc, int x, int y, int cx, int cy) const;

private:
    void Draw(HDC dc, int x, int y, int cx, int cy, bool stretch) const;

    HBITMAP m_hBitmap = nullptr;
};
