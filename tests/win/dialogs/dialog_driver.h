// Test support for dialogs under Wine: a dialog run modally on a thread of its
// own, so that the test's thread can drive it with real input and look at its
// controls meanwhile. The clicks, drags and keys are those of
// tests/win/support/window_actions.h: sent when the dialog can take them, each
// waiting for its effect; waiting, texts and captures come from the shared
// desktop support.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"
#include "win/dialog.h"

class ModalDialog {
public:
    // Starts dlg.DoModal(no owner) on a new thread and waits for its window,
    // found by its caption, to be shown and in front.
    ModalDialog(CDialogBase& dlg, const char* caption);
    // A dialog still open is cancelled (with whatever it opened itself).
    ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    HWND Window() const { return m_hWnd; }
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    // Another visible window of the dialog's thread with this caption (a
    // common dialog it opened), waiting up to timeoutMs; null if none.
    HWND WaitForThreadWindow(const char* caption, DWORD timeoutMs = 10000) const;
    // Waits for DoModal to return; false if it has not within timeoutMs (a
    // closed dialog is destroyed, and DoModal returns, seconds after it
    // went from the screen on a busy machine).
    bool WaitClosed(DWORD timeoutMs = 15000);
    INT_PTR Result() const { return m_result; }

private:
    std::thread m_thread;
    std::atomic<DWORD> m_threadId{0};
    std::atomic<bool> m_bDone{false};
    INT_PTR m_result = 0;
    HWND m_hWnd = nullptr;
};

// The cursor moved there, as a hand moves it (to hover).
void MoveMouse(POINT screen);
// A left click on the middle of a window of the dialog's, until done (see
// ClickAndWait); with Activation::Any for a window that is not the dialog's
// active one (a list dropped down).
bool ClickWindow(HWND wnd, const std::function<bool()>& done,
                 const std::function<bool()>& unchanged = {},
                 Activation activation = Activation::Active);

// A child's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND child);
// A dialog-unit rectangle (x, y, width, height) in the dialog's pixels.
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy);
// The control's text, in its own font, fits inside it: a static's wrapped
// lines within its height, a button's or check box's one line within its width.
bool TextFits(HWND control);
// The dialog's children in their template order.
std::vector<HWND> ChildrenOf(HWND dialog);
