// Tests that move the mouse or need their window in front take this lock, so
// that ctest running tests side by side cannot move the cursor under them.
// A named mutex: every process of the same Wine server (or Windows session) sees it.
#pragma once

#include <windows.h>

class DesktopLock {
public:
    DesktopLock() : m_hMutex(CreateMutexA(nullptr, FALSE, "Local\\TallowinTestDesktop")) {
        if (m_hMutex != nullptr) {
            const DWORD got = WaitForSingleObject(m_hMutex, 300000);
            m_bHeld = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
        }
    }
    ~DesktopLock() {
        if (m_bHeld) {
            ReleaseMutex(m_hMutex);
        }
        if (m_hMutex != nullptr) {
            CloseHandle(m_hMutex);
        }
    }
    DesktopLock(const DesktopLock&) = delete;
    DesktopLock& operator=(const DesktopLock&) = delete;

private:
    HANDLE m_hMutex;
    bool m_bHeld = false;
};
