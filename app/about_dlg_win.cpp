// The About box: links painted over two hidden statics, the hand cursor over
// them, and the notice paragraphs in a small font.
#include "app/about_dlg_win.h"

#include "app/about_ids.h"
#include "win/shell_open.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// The notice paragraphs' font: small enough for both to fit their statics.
constexpr int kNoticeFontHeight = 11;
constexpr int kNoticeFontWidth = 5;

// Broken into lines well short of the statics' width: a font that draws
// wider than it measures then still shows every word.
constexpr char kWarningText[] =
    "Warning: this program is protected by copyright law. Copying it or\n"
    "passing it on without the authors' permission is not allowed.";
constexpr char kTrademarkText[] =
    "Korvane and Quammo are trademarks of their owners, who have not made,\n"
    "tested or endorsed this program. All other names and marks belong\n"
    "to their owners.";

}  // namespace

CAboutDlg::CAboutDlg(BrowserOpener open)
    : CDialogBase(IDD_ABOUTBOX),
      m_open(std::move(open)),
      m_fontNotice(CreateFontA(kNoticeFontHeight, kNoticeFontWidth, 0, 0, FW_EXTRALIGHT, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                               "Arial")) {}

BOOL CAboutDlg::OnInitDialog() {
    // Set once before the box shows, rather than on every paint: the statics
    // then never flash in the dialog's own font.
    const struct {
        int id;
        const char* text;
    } notices[] = {{IDC_ABOUT_WARNING, kWarningText}, {IDC_ABOUT_TRADEMARKS, kTrademarkText}};
    for (const auto& notice : notices) {
        HWND control = GetDlgItem(notice.id);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_fontNotice.Get()), FALSE);
        SetWindowTextA(control, notice.text);
    }
    return TRUE;
}

bool CAboutDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_MOUSEMOVE:
            OnMouseMove();
            return false;
        case WM_LBUTTONDOWN:
            OnLButtonDown({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
            return false;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
                EndDialog(LOWORD(wp));
                result = 0;
                return true;
            }
            return false;
        default:
            return false;
    }
}

void CAboutDlg::OnPaint() {
    PaintDc dc(m_hWnd);
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), kLinkColour);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    SelectedObject selected(dc.Get(), font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    const struct {
        int id;
        const char* text;
    } links[] = {{IDC_ABOUT_WEBSITE_LINK, kAboutWebsiteText},
                 {IDC_ABOUT_CONTACT_LINK, kAboutSupportEmail}};
    for (const auto& link : links) {
        RECT rc = {};
        GetWindowRect(GetDlgItem(link.id), &rc);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        DrawTextA(dc.Get(), link.text, -1, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void CAboutDlg::OnMouseMove() {
    POINT pt = {};
    GetCursorPos(&pt);
    if (IsOnLink(IDC_ABOUT_WEBSITE_LINK, pt) || IsOnLink(IDC_ABOUT_CONTACT_LINK, pt)) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
    }
}

void CAboutDlg::OnLButtonDown(POINT client) {
    POINT pt = client;
    ClientToScreen(m_hWnd, &pt);
    if (IsOnLink(IDC_ABOUT_WEBSITE_LINK, pt)) {
        m_open(kAboutWebsiteUrl);
    } else if (IsOnLink(IDC_ABOUT_CONTACT_LINK, pt)) {
        m_open(kAboutContactUrl);
    }
}

bool CAboutDlg::IsOnLink(int id, POINT screen) const {
    RECT rc = {};
    GetWindowRect(GetDlgItem(id), &rc);
    return PtInRect(&rc, screen) != FALSE;
}
