// Running Tallowin.exe from a folder of its own.
#include "tests/e2e/tallowin_app.h"

#include <fstream>
#include <sstream>

#include "settings/settings_keys.h"
#include "tests/win/support/desktop.h"
#include "tests/e2e/json_lines.h"
#include "tests/win/support/sim_game.h"
#include "tests/win/support/window_actions.h"
#include "ui/skin_dialog.h"

namespace {

constexpr DWORD kMainWindowWaitMs = 30000;
constexpr DWORD kCloseWaitMs = 10000;
constexpr char kTraceName[] = "trace.jsonl";
// What the package puts beside Tallowin.exe: without the library the program
// cannot start at all.
constexpr const char* kProgramFiles[] = {"Tallowin.exe", "companion.dll", "Tallowin-help.html"};

struct WindowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchMainWindow(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    char title[128] = {};
    GetWindowTextA(wnd, title, sizeof title);
    if (pid == search->pid && std::string(title) == kMainWindowTitle) {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder and all it holds (the program may have written reports there).
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found = {};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + "\\" + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

TallowinApp::TallowinApp(const ProgramSettings& settings, const NewAppFolder& folder) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    static int s_nRun = 0;
    m_strFolder = std::string(tmp) + folder.prefix + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(GetTickCount()) + "-" + std::to_string(++s_nRun);
    CreateDirectoryA(m_strFolder.c_str(), nullptr);
    m_strExe = m_strFolder + "\\Tallowin.exe";
    m_strTrace = m_strFolder + "\\" + kTraceName;
    std::string built = WindowsPath(TALLOWIN_EXE);
    built.resize(built.find_last_of('\\') + 1);
    for (const char* name : kProgramFiles) {
        CopyFileA((built + name).c_str(), (m_strFolder + "\\" + name).c_str(), FALSE);
    }
    WriteSettingsFile(settings);
}

TallowinApp::TallowinApp(const ProgramSettings& settings, const std::string& programFolder)
    : m_strFolder(programFolder), m_bOwnFolder(false) {
    m_strExe = m_strFolder + "\\Tallowin.exe";
    m_strTrace = m_strFolder + "\\" + kTraceName;
    WriteSettingsFile(settings);
}

void TallowinApp::WriteSettingsFile(const ProgramSettings& settings) const {
    const std::string ini = m_strFolder + "\\" + kSettingsFileName;
    SettingsWriter writer;
    writer.writeInt = [&](const char* section, const char* key, int value) {
        WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), ini.c_str());
    };
    writer.writeString = [&](const char* section, const char* key, const std::string& text) {
        WritePrivateProfileStringA(section, key, text.c_str(), ini.c_str());
    };
    WriteSettings(writer, settings);
}

TallowinApp::~TallowinApp() {
    if (m_bStarted) {
        if (!Close()) {
            TerminateProcess(m_pi.hProcess, 1);
            WaitForSingleObject(m_pi.hProcess, kCloseWaitMs);
        }
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    if (m_bOwnFolder) {
        RemoveTree(m_strFolder);
    } else {
        for (const char* name : {kSettingsFileName, kTraceName}) {
            DeleteFileA((m_strFolder + "\\" + name).c_str());
        }
    }
}

bool TallowinApp::Start() {
    std::string cmd = "\"" + m_strExe + "\" --trace \"" + m_strTrace + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    m_bStarted = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                m_strFolder.c_str(), &si, &m_pi) != FALSE;
    if (!m_bStarted) {
        return false;
    }
    WaitFor(
        [&] {
            WindowSearch search = {m_pi.dwProcessId, nullptr};
            EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
            m_hMain =
                search.found != nullptr && IsWindowVisible(search.found) ? search.found : nullptr;
            return m_hMain != nullptr || HasExited();
        },
        kMainWindowWaitMs, 50);
    return m_hMain != nullptr;
}

DWORD TallowinApp::StartAgain(DWORD waitMs) const {
    std::string cmd = "\"" + m_strExe + "\" --trace \"" + m_strTrace + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        m_strFolder.c_str(), &si, &pi)) {
        return STILL_ACTIVE;
    }
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, waitMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(pi.hProcess, &code);
    } else {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, waitMs);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

bool TallowinApp::Close() {
    if (!m_bStarted || HasExited()) {
        return true;
    }
    if (IsWindow(m_hMain)) {
        PostMessageA(m_hMain, WM_CLOSE, 0, 0);
    }
    return WaitForSingleObject(m_pi.hProcess, kCloseWaitMs) == WAIT_OBJECT_0;
}

bool TallowinApp::HasExited() const {
    return !m_bStarted || WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0;
}

std::vector<std::string> TallowinApp::Trace() const {
    return CompleteLines(ReadFile(m_strTrace));
}

bool TallowinApp::WaitForTrace(const std::function<bool(const std::vector<std::string>&)>& done,
                               DWORD timeoutMs) const {
    return WaitFor([&] { return done(Trace()); }, timeoutMs);
}

std::string TallowinApp::StatusText(int pane) const {
    const std::vector<std::string> lines =
        EventLines(Trace(), "status", "pane", std::to_string(pane));
    return lines.empty() ? "" : JsonField(lines.back(), "text");
}

bool TallowinApp::WaitForStatus(int pane, const std::string& text, DWORD timeoutMs) const {
    return WaitFor([&] { return StatusText(pane) == text; }, timeoutMs);
}

bool TallowinApp::WaitForEvents(const std::string& event, int count, DWORD timeoutMs,
                                const std::string& key, const std::string& value) const {
    return WaitForTrace(
        [&](const std::vector<std::string>& lines) {
            return CountEvents(lines, event, key, value) >= count;
        },
        timeoutMs);
}

RECT TallowinApp::ControlRect(int id) const {
    RECT rc = {};
    GetWindowRect(GetDlgItem(m_hMain, id), &rc);
    return rc;
}

bool TallowinApp::ClickButton(int id) const {
    const HWND button = GetDlgItem(m_hMain, id);
    // What the program writes or shows once it has taken the click; a button
    // without such an answer is clicked once, when the window can take it.
    std::function<bool()> answered = [] { return true; };
    if (id == kIdAutoPlay || id == kIdPlayHint) {
        auto switches = [this] {
            const std::vector<std::string> trace = Trace();
            return CountEvents(trace, "autoplay") + CountEvents(trace, "autoplay refused");
        };
        answered = [switches, before = switches()] { return switches() > before; };
    } else if (id == kIdShowHint) {
        answered = [this, before = CountEvents(Trace(), "hint")] {
            return CountEvents(Trace(), "hint") > before;
        };
    } else if (id == kIdCollapse) {
        answered = [button, before = TextOf(button)] { return TextOf(button) != before; };
    }
    // Beside the game in front: the click may activate the window.
    return ClickAndWait(AtCentre(button, Activation::Any), answered);
}

void TallowinApp::PostButtonCommand(int id) const {
    PostMessageA(m_hMain, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_hMain, id)));
}

std::vector<std::string> AutoPlaySwitches(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& line : EventLines(trace, "autoplay")) {
        out.push_back((JsonField(line, "on") == "true" ? "on:" : "off:") +
                      JsonField(line, "cause"));
    }
    return out;
}
