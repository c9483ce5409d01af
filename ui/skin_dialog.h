// CSkinDialog: the base of the main window. It paints the client area from a
// skin bitmap, draws five status texts in fixed places on it, owns the four
// bitmap buttons and switches their pictures when automatic play starts or
// stops and when the window is collapsed or expanded.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "ui/bitmap_btn.h"
#include "ui/skin_layout.h"
#include "win/dialog.h"
#include "win/gdi.h"

// The main window's controls.
constexpr int kIdAutoPlay = 1003;
constexpr int kIdShowHint = 1004;
constexpr int kIdPlayHint = 1005;
constexpr int kIdCollapse = 1006;
constexpr int kIdDisplay = 1009;

class CSkinDialog : public CDialogBase {
public:
    CSkinDialog(int templateId, int skinId);
    ~CSkinDialog() override = default;

    // False (and nothing else) for an index outside 0 to 4.
    BOOL SetStatusText(int index, const std::string& text, BOOL redraw);
    // An empty text and an empty rectangle for an index outside 0 to 4.
    const std::string& GetStatusText(int index) const;
    const RECT& GetTextRect(int index) const;
    virtual void ShowAutoPlayState(BOOL running);
    virtual void ShowExpandedState(BOOL expanded);
    void CreateTextFont(const char* face, int points, BOOL bold, BOOL italic);

    CBitmapBtn m_btnAutoPlay;
    CBitmapBtn m_btnPlayHint;
    CBitmapBtn m_btnShowHint;
    CBitmapBtn m_btnCollapse;
    BOOL m_bExpanded = FALSE;
    int m_nCollapseHeight = 0;

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    // Binds the four buttons to their controls.
    virtual void DoDataExchange();

private:
    void OnPaint();
    void OnSize(int cx, int cy);
    void SetButtonBitmaps(CBitmapBtn& button, SkinButton which, bool running, bool expanded);
    void Redraw();

    GdiObject<HFONT> m_pFont;
    std::array<std::string, kStatusPanes> m_strText;
    std::array<RECT, kStatusPanes> m_rcText{};
    UniqueBitmap m_bmpSkin;
    RECT m_rcClient = {};
};
