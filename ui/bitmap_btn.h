// CBitmapBtn: a dialog's push button drawn from four pictures (normal, mouse
// over, pressed, disabled), lit while the mouse is over it (mouse capture
// tells when it leaves), with a hand cursor and no tab stop.
#pragma once

#include <windows.h>

#include "win/gdi.h"
#include "win/window.h"

class CBitmapBtn : public CWindow {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override;

    // Bitmap resource numbers of the program; a missing one leaves that picture empty.
    void SetBitmaps(int normal, int hover, int pressed, int disabled);
    void LoadHandCursor();
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    int m_bHover = 0;
    HCURSOR GetCursor() const { return m_hCursor; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OnMouseMove(WPARAM wp, LPARAM lp);
    // While the hover holds the capture: the cursor may jump straight onto
    // another program's window, which gets the moves then (a capture without
    // a button down covers only this thread's windows), so the button looks
    // where the cursor is on a timer and lets go once it has left.
    void CheckHoverStillHere();

    UniqueBitmap m_bmpNormal;
    UniqueBitmap m_bmpHover;
    UniqueBitmap m_bmpPressed;
    UniqueBitmap m_bmpDisabled;
    HCURSOR m_hCursor = nullptr;  // our own copy
};
