// Transparent drawing: the bitmap is XORed onto a copy of the destination,
// the mask clears the opaque parts, and a second XOR leaves the bitmap there
// and the destination unchanged where the bitmap is white.
#include "win/trans_bmp.h"

#include "win/gdi.h"

void CTransBmp::Attach(HBITMAP bitmap) {
    DeleteObject();
    m_hBitmap = bitmap;
}

HBITMAP CTransBmp::Detach() {
    HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    return bitmap;
}

void CTransBmp::DeleteObject() {
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
}

bool CTransBmp::HasBitmap() const {
    BITMAP bm;
    return m_hBitmap != nullptr && GetObjectA(m_hBitmap, sizeof bm, &bm) != 0;
}

SIZE CTransBmp::GetSize() const {
    BITMAP bm = {};
    if (m_hBitmap == nullptr || GetObjectA(m_hBitmap, sizeof bm, &bm) == 0) {
        return {0, 0};
    }
    return {bm.bmWidth, bm.bmHeight};
}

HBITMAP CTransBmp::CreateMask(HDC dc) const {
    const SIZE size = GetSize();
    HBITMAP mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    UniqueDc source(CreateCompatibleDC(dc));
    UniqueDc target(CreateCompatibleDC(dc));
    SelectedObject selectedSource(source.Get(), m_hBitmap);
    SelectedObject selectedTarget(target.Get(), mask);
    // Colour to mono: pixels of the source DC's background colour (white) become 1.
    SetBkColor(source.Get(), RGB(255, 255, 255));
    BitBlt(target.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
    return mask;
}

void CTransBmp::DrawTransparent(HDC dc, int x, int y) const {
    const SIZE size = GetSize();
    Draw(dc, x, y, size.cx, size.cy, false);
}

void CTransBmp::StretchDrawTransparent(HDC dc, int x, int y, int cx, int cy) const {
    Draw(dc, x, y, cx, cy, true);
}

void CTransBmp::Draw(HDC dc, int x, int y, int cx, int cy, bool stretch) const {
    // Nothing captured yet: the destination stays as it is.
    if (!HasBitmap() || cx <= 0 || cy <= 0) {
        return;
    }
    const SIZE size = GetSize();
    UniqueBitmap mask(CreateMask(dc));
    UniqueDc work(CreateCompatibleDC(dc));
    UniqueBitmap workBitmap(CreateCompatibleBitmap(dc, cx, cy));
    SelectedObject selectedWork(work.Get(), workBitmap.Get());
    BitBlt(work.Get(), 0, 0, cx, cy, dc, x, y, SRCCOPY);

    UniqueDc image(CreateCompatibleDC(dc));
    UniqueDc maskDc(CreateCompatibleDC(dc));
    SelectedObject selectedImage(image.Get(), m_hBitmap);
    SelectedObject selectedMask(maskDc.Get(), mask.Get());
    SetBkColor(work.Get(), RGB(255, 255, 255));
    SetTextColor(work.Get(), RGB(0, 0, 0));
    if (stretch) {
        SetStretchBltMode(work.Get(), HALFTONE);
        SetBrushOrgEx(work.Get(), 0, 0, nullptr);
        StretchBlt(work.Get(), 0, 0, cx, cy, image.Get(), 0, 0, size.cx, size.cy, SRCINVERT);
        StretchBlt(work.Get(), 0, 0, cx, cy, maskDc.Get(), 0, 0, size.cx, size.cy, SRCAND);
        StretchBlt(work.Get(), 0, 0, cx, cy, image.Get(), 0, 0, size.cx, size.cy, SRCINVERT);
    } else {
        BitBlt(work.Get(), 0, 0, cx, cy, image.Get(), 0, 0, SRCINVERT);
        BitBlt(work.Get(), 0, 0, cx, cy, maskDc.Get(), 0, 0, SRCAND);
        BitBlt(work.Get(), 0, 0, cx, cy, image.Get(), 0, 0, SRCINVERT);
    }
    BitBlt(dc, x, y, cx, cy, work.Get(), 0, 0, SRCCOPY);
}
