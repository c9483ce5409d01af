// Tallowin.exe started as a user would have it: a copy in a folder of its own
// (or the program where it stands, e.g. unpacked from the release) with the
// Tallowin.ini the test needs beside it, run with --trace so that the test can
// follow what it does. Ended (and what the test put there removed) with the test.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "state/program_settings.h"

// The main window's title.
inline constexpr char kMainWindowTitle[] = "Korvane Ovrin 2.5 - Quammo version";

// A folder of its own for the program under the temporary folder, its name
// starting with prefix (UTF-8: the tests' code page is UTF-8).
struct NewAppFolder {
    std::string prefix = "tallowin-e2e-";
};

class TallowinApp {
public:
    // Prepares the folder and the settings file; Start runs the program.
    explicit TallowinApp(const ProgramSettings& settings, const NewAppFolder& folder = {});
    // The program already in programFolder (a Windows path), run in place.
    TallowinApp(const ProgramSettings& settings, const std::string& programFolder);
    ~TallowinApp();
    TallowinApp(const TallowinApp&) = delete;
    TallowinApp& operator=(const TallowinApp&) = delete;

    // Starts the program and waits for its main window (by process id).
    bool Start();
    HWND MainWindow() const { return m_hMain; }
    // The program's folder (Windows path): what it writes beside itself lands here.
    const std::string& Folder() const { return m_strFolder; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    // Asks the window to close and waits for the process to end.
    bool Close();
    bool HasExited() const;

    // Starts the same program once more, as a user's second start would (and
    // given the same trace file); its exit code, or STILL_ACTIVE if it was
    // still running after waitMs (then it is ended).
    DWORD StartAgain(DWORD waitMs) const;

    // The trace's file, for a reader that follows it as it grows.
    const std::string& TracePath() const { return m_strTrace; }
    // The trace's complete lines so far.
    std::vector<std::string> Trace() const;
    // Waits until the trace satisfies done; true if it did in time.
    bool WaitForTrace(const std::function<bool(const std::vector<std::string>&)>& done,
                      DWORD timeoutMs) const;
    // The last text the trace shows for a status pane ("" before any).
    std::string StatusText(int pane) const;
    bool WaitForStatus(int pane, const std::string& text, DWORD timeoutMs) const;
    // Waits until the trace holds at least count "event" lines (with key = value).
    bool WaitForEvents(const std::string& event, int count, DWORD timeoutMs,
                       const std::string& key = "", const std::string& value = "") const;

    // A button's screen rectangle, and a real click on its middle once the
    // window can take it (tests/win/support/window_actions.h); true once the
    // program has answered it: AutoPlay and Play Hint with an "autoplay" or
    // "autoplay refused" line, Show Hint with a "hint" line, Collapse with
    // its new caption.
    RECT ControlRect(int id) const;
    bool ClickButton(int id) const;
    // The same command without input, as a click would send it.
    void PostButtonCommand(int id) const;

private:
    void WriteSettingsFile(const ProgramSettings& settings) const;

    std::string m_strFolder;
    bool m_bOwnFolder = true;
    std::string m_strExe;
    std::string m_strTrace;
    PROCESS_INFORMATION m_pi = {};
    bool m_bStarted = false;
    HWND m_hMain = nullptr;
};

// The trace text of every "autoplay" switch, as "on:cause" or "off:cause".
std::vector<std::string> AutoPlaySwitches(const std::vector<std::string>& trace);
