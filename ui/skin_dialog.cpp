// The skinned dialog: skin and texts painted on WM_PAINT, text places on
// WM_SIZE, button pictures by state.
#include "ui/skin_dialog.h"

#include "win/window.h"

namespace {

// What an index outside the five panes reads.
const std::string s_strNoText;
const RECT s_rcNoText = {};

bool IsPane(int index) {
    return index >= 0 && index < kStatusPanes;
}

}  // namespace

CSkinDialog::CSkinDialog(int templateId, int skinId)
    : CDialogBase(templateId),
      m_bmpSkin(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(skinId))) {}

BOOL CSkinDialog::SetStatusText(int index, const std::string& text, BOOL redraw) {
    if (!IsPane(index)) {
        return FALSE;
    }
    m_strText[index] = text;
    if (redraw) {
        InvalidateWindow(m_hWnd, &m_rcText[index], true);
    }
    return TRUE;
}

const std::string& CSkinDialog::GetStatusText(int index) const {
    return IsPane(index) ? m_strText[index] : s_strNoText;
}

const RECT& CSkinDialog::GetTextRect(int index) const {
    return IsPane(index) ? m_rcText[index] : s_rcNoText;
}

void CSkinDialog::SetButtonBitmaps(CBitmapBtn& button, SkinButton which, bool running,
                                   bool expanded) {
    const ButtonBitmaps ids = SkinButtonBitmaps(which, running, expanded);
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3]);
}

void CSkinDialog::Redraw() {
    if (m_hWnd == nullptr) {
        return;
    }
    UpdateWindow(m_hWnd);
    InvalidateWindow(m_hWnd, nullptr, true);
}

void CSkinDialog::ShowAutoPlayState(BOOL running) {
    SetButtonBitmaps(m_btnAutoPlay, SkinButton::AutoPlay, running != FALSE, true);
    EnableWindow(m_btnShowHint.GetSafeHwnd(),
                 IsShowHintEnabled(running != FALSE, m_bExpanded != FALSE) ? TRUE : FALSE);
    EnableWindow(m_btnPlayHint.GetSafeHwnd(), running ? FALSE : TRUE);
    Redraw();
}

void CSkinDialog::ShowExpandedState(BOOL expanded) {
    SetButtonBitmaps(m_btnCollapse, SkinButton::Collapse, false, expanded != FALSE);
    Redraw();
}

void CSkinDialog::CreateTextFont(const char* face, int points, BOOL bold, BOOL italic) {
    m_pFont.Reset(CreateFontA(TextFontHeight(points), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                              italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, face));
}

void CSkinDialog::DoDataExchange() {
    m_btnAutoPlay.SubclassDlgItem(kIdAutoPlay, m_hWnd);
    m_btnPlayHint.SubclassDlgItem(kIdPlayHint, m_hWnd);
    m_btnShowHint.SubclassDlgItem(kIdShowHint, m_hWnd);
    m_btnCollapse.SubclassDlgItem(kIdCollapse, m_hWnd);
}

BOOL CSkinDialog::OnInitDialog() {
    DoDataExchange();
    m_bExpanded = TRUE;
    GetClientRect(m_hWnd, &m_rcClient);
    OnSize(m_rcClient.right, m_rcClient.bottom);
    SetButtonBitmaps(m_btnAutoPlay, SkinButton::AutoPlay, false, true);
    SetButtonBitmaps(m_btnPlayHint, SkinButton::PlayHint, false, true);
    SetButtonBitmaps(m_btnShowHint, SkinButton::ShowHint, false, true);
    SetButtonBitmaps(m_btnCollapse, SkinButton::Collapse, false, true);
    return TRUE;
}

void CSkinDialog::OnSize(int cx, int cy) {
    if (cy <= 0) {
        return;
    }
    GetClientRect(m_hWnd, &m_rcClient);
    const auto rects = StatusTextRects(cx, cy);
    for (int i = 0; i < kStatusPanes; ++i) {
        m_rcText[i] = {rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    }
}

void CSkinDialog::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    {
        UniqueDc mem(CreateCompatibleDC(dc));
        SelectedObject selected(mem.Get(), m_bmpSkin.Get());
        GetClientRect(m_hWnd, &m_rcClient);
        const int top = m_bExpanded ? 0 : m_nCollapseHeight;
        BitBlt(dc, 0, 0, m_rcClient.right, m_rcClient.bottom, mem.Get(), 0, top, SRCCOPY);
    }
    if (m_pFont.Get() == nullptr) {
        CreateTextFont("Arial", 10, FALSE, FALSE);
    }
    {
        // The paint DC goes back to the system at EndPaint: the font is put back first.
        SelectedObject font(dc, m_pFont.Get());
        SetBkMode(dc, TRANSPARENT);
        for (int i = 0; i < kStatusPanes; ++i) {
            SetTextColor(dc, IsWhitePane(i) ? RGB(255, 255, 255) : RGB(0, 0, 0));
            DrawTextA(dc, m_strText[i].c_str(), static_cast<int>(m_strText[i].size()), &m_rcText[i],
                      DT_SINGLELINE);
        }
    }
    EndPaint(m_hWnd, &ps);
}

bool CSkinDialog::OnMessage(UINT msg, WPARAM /*wp*/, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_ERASEBKGND:
            // The skin covers the whole client area.
            result = 0;
            return true;
        case WM_SIZE:
            OnSize(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return false;
        default:
            return false;
    }
}
