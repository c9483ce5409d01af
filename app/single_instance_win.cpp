// The session-wide mutex, the main window's mark and the request to come forward.
#include "app/single_instance_win.h"

namespace {

// "Local\": one per logon session, so each user at a shared machine has their own.
constexpr char kMutexName[] = "Local\\Tallowin.Player";
constexpr char kMessageName[] = "Tallowin.BringForward";
// A window property, rather than the title, tells the program's main window
// from any other dialog that happens to share its caption.
constexpr char kMainWindowMark[] = "Tallowin.MainWindow";
constexpr DWORD kFindPollMs = 50;

BOOL CALLBACK FindMarkedWindow(HWND wnd, LPARAM param) {
    if (GetPropA(wnd, kMainWindowMark) != nullptr) {
        *reinterpret_cast<HWND*>(param) = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND MarkedWindow() {
    HWND found = nullptr;
    EnumWindows(FindMarkedWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

CSingleInstance::CSingleInstance() {
    SetLastError(ERROR_SUCCESS);
    m_hMutex = CreateMutexA(nullptr, FALSE, kMutexName);
    // Denied access means the mutex exists under another start's security;
    // any other failure leaves the program to run as it would without one.
    const DWORD error = GetLastError();
    m_bFirst = error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED;
}

CSingleInstance::~CSingleInstance() {
    if (m_hMutex != nullptr) {
        CloseHandle(m_hMutex);
    }
}

UINT BringForwardMessage() {
    static const UINT s_nMessage = RegisterWindowMessageA(kMessageName);
    return s_nMessage;
}

void MarkMainWindow(HWND hWnd) {
    SetPropA(hWnd, kMainWindowMark, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
}

void UnmarkMainWindow(HWND hWnd) {
    RemovePropA(hWnd, kMainWindowMark);
}

bool BringRunningInstanceForward(DWORD waitMs) {
    const DWORD start = GetTickCount();
    HWND running = MarkedWindow();
    while (running == nullptr && GetTickCount() - start < waitMs) {
        Sleep(kFindPollMs);
        running = MarkedWindow();
    }
    if (running == nullptr) {
        return false;
    }
    // This start was the user's own action, so it may hand the foreground on.
    DWORD pid = 0;
    GetWindowThreadProcessId(running, &pid);
    AllowSetForegroundWindow(pid);
    PostMessageA(running, BringForwardMessage(), 0, 0);
    return true;
}
