// One player per session: the first start holds a named mutex and marks its
// main window; a later start finds that window, asks it to come forward and
// ends, so that two programs never play the same game.
#pragma once

#include <windows.h>

class CSingleInstance {
public:
    CSingleInstance();
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // False when another start of the program holds the session's mutex.
    bool IsFirst() const { return m_bFirst; }

private:
    HANDLE m_hMutex = nullptr;
    bool m_bFirst = true;
};

// The message a second start posts to the running main window.
UINT BringForwardMessage();

// Marks hWnd as the running program's main window, or takes the mark off.
void MarkMainWindow(HWND hWnd);
void UnmarkMainWindow(HWND hWnd);

// Asks the running program's main window to come forward, waiting up to
// waitMs for it to appear (the first start may still be opening it). False
// when no such window showed up.
bool BringRunningInstanceForward(DWORD waitMs);
