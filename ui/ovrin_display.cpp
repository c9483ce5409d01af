// Painting the board display: skin, then the element image or the board
// picture, then the markers, all in one off-screen buffer.
#include "ui/ovrin_display.h"

#include "resources/resource_ids.h"
#include "win/buffer_dc.h"

namespace {

HBITMAP LoadProgramBitmap(int id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

}  // namespace

OvrinDisplay::OvrinDisplay(const CapturedImages& images, const bool& alwaysHint)
    : m_images(images),
      m_bAlwaysHint(alwaysHint),
      m_model(m_blink),
      m_bmpBackground(LoadProgramBitmap(IDB_SKIN)) {
    m_bmpStartMarker.Attach(LoadProgramBitmap(IDB_MARKER_START));
    m_bmpTargetMarker.Attach(LoadProgramBitmap(IDB_MARKER_TARGET));
}

PixelRect OvrinDisplay::BoardRect() const {
    const RECT& rc = m_images.m_rcBoard;
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void OvrinDisplay::SetBoardText(const std::string& text) {
    m_model.SetBoardText(text);
    Invalidate();
}

void OvrinDisplay::SetMove(const GameMove& move) {
    std::array<MovePoint, kMovePointCount> points;
    points[0] = move.from;
    points[1] = move.to;
    m_model.SetMove(move.Codes(), BoardRect(), points);
    Invalidate();
}

LRESULT OvrinDisplay::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            // The paint covers everything; erasing first would flicker.
            return 0;
        default:
            return CWindow::WindowProc(msg, wp, lp);
    }
}

void OvrinDisplay::OnPaint() {
    CBufferDC dc(m_hWnd);
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    {
        UniqueDc skin(CreateCompatibleDC(dc));
        SelectedObject selected(skin.Get(), m_bmpBackground.Get());
        BitBlt(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, skin.Get(), kDisplaySkinLeft,
               kDisplaySkinTop, SRCCOPY);
    }
    const DisplayPaint paint = m_model.Paint(BoardRect(), m_bAlwaysHint);
    if (paint.element >= 0) {
        const PixelPoint at = ElementPoint(paint.element);
        m_images.m_bmpElements[paint.element].DrawTransparent(dc, at.x, at.y);
    } else if (paint.board) {
        m_images.m_bmpBoard.StretchDrawTransparent(dc, kBoardViewLeft, kBoardViewTop,
                                                   paint.boardSize.x, paint.boardSize.y);
    }
    for (const MarkerDraw& marker : paint.markers) {
        const CTransBmp& bmp = marker.start ? m_bmpStartMarker : m_bmpTargetMarker;
        bmp.DrawTransparent(dc, marker.at.x, marker.at.y);
    }
}
