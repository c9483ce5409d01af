// Painting the board display: skin, then the element image or the board
// picture, then the markers, all in one off-screen buffer.
#include "ui/ovrin_display.h"

#include "resources/resource_ids.h"
#include "state/program_settings.h"
#include "win/buffer_dc.h"
#include "state/captured_images.h"

namespace {

// One display exists; its blink phase outlives a repaint.
MarkerBlink s_blink;

HBITMAP LoadProgramBitmap(int id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

PixelRect BoardRect() {
    return {g_rcBoard.left, g_rcBoard.top, g_rcBoard.right, g_rcBoard.bottom};
}

}  // namespace

OvrinDisplay::OvrinDisplay() : m_model(s_blink), m_bmpBackground(LoadProgramBitmap(IDB_SKIN)) {
    m_bmpStartMarker.Attach(LoadProgramBitmap(IDB_MARKER_START));
    m_bmpTargetMarker.Attach(LoadProgramBitmap(IDB_MARKER_TARGET));
}

void OvrinDisplay::SetBoardText(const std::string& text) {
    m_model.SetBoardText(text);
    Invalidate();
}

void OvrinDisplay::SetMove(const MoveCodes& moves) {
    std::array<MovePoint, kMovePointCount> points;
    for (int k = 0; k < kMovePointCount; ++k) {
        points[k] = GetMovePoint(k);
    }
    m_model.SetMove(moves, BoardRect(), points);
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
    const DisplayPaint paint = m_model.Paint(BoardRect(), g_settings.m_bAlwaysHint);
    if (paint.element >= 0) {
        const PixelPoint at = ElementPoint(paint.element);
        g_bmpElements[paint.element].DrawTransparent(dc, at.x, at.y);
    } else if (paint.board) {
        g_bmpBoard.StretchDrawTransparent(dc, kBoardViewLeft, kBoardViewTop, paint.boardSize.x,
                                          paint.boardSize.y);
    }
    for (const MarkerDraw& marker : paint.markers) {
        const CTransBmp& bmp = marker.start ? m_bmpStartMarker : m_bmpTargetMarker;
        bmp.DrawTransparent(dc, marker.at.x, marker.at.y);
    }
}
