// Test support: the simulated game started as a real process beside the test,
// its event log, and its window.
#pragma once

#include <windows.h>

#include <string>

// One running korvane-sim.exe, ended with the test. Its log goes to a file of
// its own in the temporary folder, named after logPrefix.
class SimGame {
public:
    SimGame(const std::string& args, const std::string& logPrefix);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // The whole event log so far (JSON lines).
    std::string Log() const;
    // Its file, for a reader that follows it as it grows.
    const std::string& LogPath() const { return m_strLog; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    // The visible top-level window of this game's own process, waiting up to
    // 15 s for it; null if none, or if the game ended first.
    HWND WaitForWindow() const;

private:
    PROCESS_INFORMATION m_pi = {};
    bool m_bStarted = false;
    std::string m_strLog;
};

// The visible top-level window of class windowClass that belongs to that
// process, or null. Another game, left over or started by someone else, has
// the same class and title, so the process is what tells a test's own game.
HWND FindProcessWindow(DWORD processId, const char* windowClass);

// A path the build handed over (a Unix one under Wine) as Windows sees it.
std::string WindowsPath(std::string path);
// How often part occurs in text.
int CountOf(const std::string& text, const std::string& part);
