// Tests that move the mouse or need their window in front take this lock, so
// that tests run side by side on one desktop cannot move the cursor under
// them. A named mutex: every process of the same Wine server (or Windows
// session) sees it; the test command gives each desktop a server of its own.
// A test that could not get it must fail, not run beside another one:
// ASSERT_TRUE(lock.Held()) before touching the desktop.
#pragma once

#include <windows.h>

class DesktopLock {
public:
    explicit DesktopLock(DWORD waitMs = kWaitMs)
        : m_hMutex(CreateMutexA(nullptr, FALSE, "Local\\TallowinTestDesktop")) {
        if (m_hMutex != nullptr) {
            const DWORD got = WaitForSingleObject(m_hMutex, waitMs);
            // Abandoned: its holder died; the lock is ours all the same.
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

    // False after the wait ran out (or the mutex could not be made).
    bool Held() const { return m_bHeld; }

    // Within ctest's 600 s limit for one test, so that a stuck holder shows as
    // this test's failure rather than a time-out.
    static constexpr DWORD kWaitMs = 300000;

private:
    HANDLE m_hMutex;
    bool m_bHeld = false;
};
