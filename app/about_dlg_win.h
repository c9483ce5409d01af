// CAboutDlg: the modal About box (template 100) with the program's name and
// version, two links drawn by the dialog itself (the maker's website and its
// contact page, opened in the default browser) and the notice paragraphs.
#pragma once

#include <windows.h>

#include "win/dialog.h"
#include "win/gdi.h"
#include "win/shell_open.h"

// What the links show and open. Placeholders of the example domain: the
// maker's real addresses are not ours to give.
inline constexpr const char* kAboutWebsiteText = "ovrin.quammo.example";
inline constexpr const char* kAboutWebsiteUrl = "https://ovrin.quammo.example/";
inline constexpr const char* kAboutSupportEmail = "help@ovrin.quammo.example";
inline constexpr const char* kAboutContactUrl = "https://ovrin.quammo.example/contact";

class CAboutDlg : public CDialogBase {
public:
    // The links open their pages with open.
    explicit CAboutDlg(BrowserOpener open = OpenInBrowser);

    // DoModal(parent) as every CDialogBase; the result means nothing.

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void OnPaint();
    void OnMouseMove();
    void OnLButtonDown(POINT client);
    // The link control's window rectangle contains the screen point.
    bool IsOnLink(int id, POINT screen) const;

    BrowserOpener m_open;
    UniqueFont m_fontNotice;
};
