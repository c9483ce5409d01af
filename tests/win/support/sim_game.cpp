// Starting and ending the simulated game for Wine tests.
#include "tests/win/support/sim_game.h"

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

SimGame::SimGame(const std::string& args, const std::string& logPrefix) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    m_strLog = std::string(tmp) + logPrefix + std::to_string(GetTickCount()) + ".log";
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
    for (int i = 0; i < 300 && m_bStarted; ++i) {
        HWND wnd = FindWindowA(kChromeClass, nullptr);
        if (wnd != nullptr && IsWindowVisible(wnd)) {
            return wnd;
        }
        Sleep(50);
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
