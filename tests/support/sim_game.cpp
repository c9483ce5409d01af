// Starting and ending the simulated game for Wine tests.
#include "tests/support/sim_game.h"

#include <fstream>
#include <sstream>

#include "screen/window_rules.h"

// The build hands over a Unix path; Wine maps the Unix root to drive Z:.
std::string WindowsPath(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path.size() > 1 && path[1] == ':' ? path : "Z:" + path;
}

namespace {

constexpr int kWindowPolls = 300;
constexpr DWORD kWindowPollMs = 50;

struct WindowSearch {
    DWORD processId;
    const char* windowClass;
    HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND wnd, LPARAM param) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    char cls[64] = {};
    GetClassNameA(wnd, cls, sizeof cls);
    if (owner == search.processId && lstrcmpA(cls, search.windowClass) == 0 &&
        IsWindowVisible(wnd)) {
        search.found = wnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* windowClass) {
    WindowSearch search = {processId, windowClass, nullptr};
    EnumWindows(&MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

SimGame::SimGame(const std::string& args, const std::string& logPrefix) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    m_strLog = std::string(tmp) + logPrefix + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount()) + ".log";
    std::string cmd =
        "\"" + WindowsPath(KORVANE_SIM_EXE) + "\" " + args + " --log \"" + m_strLog + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    m_bStarted = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &si, &m_pi) != FALSE;
}

SimGame::~SimGame() {
    if (m_bStarted) {
        TerminateProcess(m_pi.hProcess, 0);
        WaitForSingleObject(m_pi.hProcess, 5000);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    DeleteFileA(m_strLog.c_str());
}

std::string SimGame::Log() const {
    std::ifstream in(m_strLog, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HWND SimGame::WaitForWindow() const {
    for (int i = 0; i < kWindowPolls && m_bStarted; ++i) {
        const HWND wnd = FindProcessWindow(m_pi.dwProcessId, kChromeClass);
        if (wnd != nullptr) {
            return wnd;
        }
        // A game that has already ended will show no window.
        if (WaitForSingleObject(m_pi.hProcess, kWindowPollMs) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}
