// The soak run's desktop and what it watches.
#include "tests/soak/soak_stage_win.h"

#include <psapi.h>
#include <winternl.h>

#include "app/night_record.h"
#include "tests/win/support/desktop.h"
#include "tests/e2e/json_lines.h"
#include "ui/skin_dialog.h"

namespace soak {

namespace {

// The game's home: clear of Tallowin's window at the screen's top-left
// corner, with room for the decoy strips on every side of it.
constexpr RECT kGameHome = {320, 40, 1420, 860};
constexpr int kStrip = 50;
// Where the soak holds the user's button, and where another window takes
// the front: beyond the game's farthest move or growth.
constexpr RECT kPadRect = {1750, 900, 1900, 1050};
constexpr int kMovesPerGame = 10;
// The first game starts on the welcome screen, so that every screen of the
// game is played through.
constexpr int kStartScreen = 1;

constexpr DWORD kPollMs = 100;
constexpr DWORD kStartWaitMs = 30000;
constexpr DWORD kFirstMoveWaitMs = 30000;
constexpr DWORD kSwitchWaitMs = 3000;
constexpr DWORD kCloseWaitMs = 10000;
constexpr DWORD kHangCheckMs = 5000;
constexpr DWORD kHangTimeoutMs = 10000;
// The program's own drag holds the button well under a second; longer than
// this with nobody pressing it, the button is left pressed.
constexpr long long kButtonStuckMs = 2500;
// Messages of the soak's own press may arrive a little after the release.
constexpr long long kOwnInputSlackMs = 300;

// Committed private memory of a process, summed over its address space: the
// figure GetProcessMemoryInfo gives as PrivateUsage, which Wine leaves at 0.
long long PrivateBytes(HANDLE process) {
    long long total = 0;
    MEMORY_BASIC_INFORMATION info = {};
    const char* at = nullptr;
    while (VirtualQueryEx(process, at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            total += static_cast<long long>(info.RegionSize);
        }
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) {
            break;
        }
        at = next;
    }
    return total > 0 ? total : -1;
}

// The handles of a process from the system's handle table: Wine answers
// GetProcessHandleCount with 0, but lists every process's handles here.
long long HandleCount(DWORD pid) {
    using QueryFn = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    constexpr int kSystemHandleInformation = 16;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
    const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) {
        return -1;
    }
    std::vector<unsigned char> buffer(1 << 16);
    for (int tries = 0; tries < 8; ++tries) {
        ULONG needed = 0;
        const LONG status = query(kSystemHandleInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) {
            buffer.resize(needed > buffer.size() ? needed + 4096 : buffer.size() * 2);
            continue;
        }
        if (status < 0) {
            return -1;
        }
        const auto* info = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
        long long n = 0;
        for (ULONG i = 0; i < info->Count; ++i) {
            n += info->Handle[i].OwnerPid == pid ? 1 : 0;
        }
        return n > 0 ? n : -1;
    }
    return -1;
}

// The windows of a process, children included: what USER objects it holds
// that can be seen from outside under Wine.
long long WindowCount(DWORD pid) {
    struct Count {
        DWORD pid;
        long long n;
    } count = {pid, 0};
    EnumWindows(
        [](HWND wnd, LPARAM p) -> BOOL {
            auto* c = reinterpret_cast<Count*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(wnd, &owner);
            if (owner == c->pid) {
                ++c->n;
                EnumChildWindows(
                    wnd,
                    [](HWND, LPARAM q) -> BOOL {
                        ++*reinterpret_cast<long long*>(q);
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&c->n));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n > 0 ? count.n : -1;
}

std::string StripName(const char* side) {
    return std::string(side) + " strip";
}

}  // namespace

std::vector<std::string> LineFollower::NewLines() {
    std::vector<std::string> lines;
    std::ifstream in(m_strPath, std::ios::binary);
    if (!in) {
        return lines;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= m_offset) {
        return lines;
    }
    in.seekg(m_offset);
    std::string chunk(static_cast<size_t>(size - m_offset), '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<size_t>(in.gcount()));
    m_offset += static_cast<std::streamoff>(chunk.size());
    m_strPartial += chunk;
    size_t start = 0;
    for (size_t end = m_strPartial.find('\n', start); end != std::string::npos;
         end = m_strPartial.find('\n', start)) {
        std::string line = m_strPartial.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    m_strPartial.erase(0, start);
    return lines;
}

SoakStage::SoakStage(const StageOptions& options)
    : m_opt(options), m_dwStart(GetTickCount()), m_rcHome(kGameHome) {}

SoakStage::~SoakStage() {
    m_pApp.reset();
    m_pSim.reset();
    m_windows.clear();
}

long long SoakStage::Now() const {
    return static_cast<long long>(GetTickCount() - m_dwStart);
}

TestWindow* SoakStage::AddWatched(const std::string& name, const TestWindowOptions& options,
                                  bool pad) {
    Watched w;
    w.name = name;
    w.pad = pad;
    w.window = std::make_unique<TestWindow>(options);
    TestWindow* raw = w.window.get();
    m_windows.push_back(std::move(w));
    return raw;
}

bool SoakStage::Start(std::string& error) {
    TestWindowOptions bottom;
    bottom.className = "TallowinSoakDecoy";
    bottom.rect = ScreenRectForDecoy();
    bottom.colour = RGB(40, 40, 40);
    bottom.bottom = true;
    AddWatched("screen decoy", bottom, false);
    const RECT& h = m_rcHome;
    const struct {
        const char* side;
        RECT rc;
    } strips[] = {
        {"left", {h.left - kStrip, h.top - kStrip, h.left, h.bottom + kStrip}},
        {"top", {h.left - kStrip, h.top - kStrip, h.right + kStrip, h.top}},
        {"right", {h.right, h.top - kStrip, h.right + kStrip, h.bottom + kStrip}},
        {"bottom", {h.left - kStrip, h.bottom, h.right + kStrip, h.bottom + kStrip}},
    };
    for (const auto& s : strips) {
        TestWindowOptions o;
        o.className = "TallowinSoakStrip";
        o.rect = s.rc;
        o.colour = RGB(70, 20, 20);
        AddWatched(StripName(s.side), o, false);
    }
    TestWindowOptions pad;
    pad.className = "TallowinSoakPad";
    pad.rect = kPadRect;
    pad.colour = RGB(0, 90, 0);
    AddWatched("pad", pad, true);
    for (const Watched& w : m_windows) {
        if (w.window->Handle() == nullptr) {
            error = "could not open the window " + w.name;
            return false;
        }
    }
    if (!StartGame()) {
        error = "the game did not start";
        return false;
    }
    if (!StartProgram()) {
        error = "Tallowin did not start or did not find the game";
        return false;
    }
    ParkCursor();
    if (!SwitchAutoPlayOn(kStartWaitMs)) {
        error = "automatic play did not switch on";
        return false;
    }
    long long at = 0;
    if (!WaitForProgressSince(0, kFirstMoveWaitMs, at)) {
        error = "no first move";
        return false;
    }
    return true;
}

bool SoakStage::StartProgram() {
    ProgramSettings settings;
    settings.m_nPlaySpeed = m_opt.speed;
    settings.m_bAlwaysHint = false;
    m_pApp = std::make_unique<TallowinApp>(settings);
    m_bAutoPlay = false;
    m_strState.clear();
    if (!m_pApp->Start()) {
        return false;
    }
    m_pTrace = std::make_unique<LineFollower>(m_pApp->TracePath());
    return WaitUntil([&] { return m_strState == "Monitoring game..."; }, kStartWaitMs);
}

bool SoakStage::StartGame() {
    ++m_nGameStarts;
    const RECT& h = m_rcHome;
    const std::string args =
        "--pos " + std::to_string(h.left) + "," + std::to_string(h.top) + " --window " +
        std::to_string(h.right - h.left) + "x" + std::to_string(h.bottom - h.top) + " --seed " +
        std::to_string(m_opt.seed * 1000 + m_nGameStarts) + " --moves " +
        std::to_string(kMovesPerGame) + " --start " + std::to_string(kStartScreen);
    m_pSim = std::make_unique<SimGame>(args, "tallowin-soak-");
    m_pGameLog = std::make_unique<LineFollower>(m_pSim->LogPath());
    m_gameClockOffset = kNoOffset;
    m_lastGameT = -1;
    m_hGame = m_pSim->WaitForWindow();
    return m_hGame != nullptr;
}

void SoakStage::CloseGame() {
    if (m_hGame != nullptr) {
        PostMessageA(m_hGame, WM_CLOSE, 0, 0);
    }
    const DWORD pid = m_pSim ? m_pSim->ProcessId() : 0;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process != nullptr) {
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(process, kPollMs) == WAIT_TIMEOUT &&
               GetTickCount() - start < kCloseWaitMs) {
            Poll();
        }
        CloseHandle(process);
    }
    // Its last lines first: the log goes with it.
    ReadGameLog();
    KeepGameLog();
    m_pSim.reset();
    m_pGameLog.reset();
    m_hGame = nullptr;
}

void SoakStage::KeepGameLog() {
    if (m_pSim && !m_opt.keepPrefix.empty()) {
        CopyFileA(m_pSim->LogPath().c_str(),
                  (m_opt.keepPrefix + ".game-" + std::to_string(m_nGameStarts) + ".jsonl").c_str(),
                  FALSE);
    }
}

int SoakStage::FirstScreen() const {
    return kStartScreen;
}

bool SoakStage::PostPageEvent(ksim::PageEvent event, int amount, ksim::NoticePlace place) {
    return m_hGame != nullptr && PostMessageA(m_hGame, ksim::PageEventMessage(event),
                                              static_cast<WPARAM>(static_cast<INT_PTR>(amount)),
                                              static_cast<LPARAM>(place)) != FALSE;
}

bool SoakStage::WaitForPageEvent(const char* word, const char* phase, long long sinceMs,
                                 DWORD timeoutMs, long long& atMs) {
    return WaitUntil(
        [&] {
            atMs = m_tally.PageEventAt(word, phase, sinceMs);
            return atMs >= 0;
        },
        timeoutMs);
}

void SoakStage::PlaceGame(const RECT& rc) {
    SetWindowPos(m_hGame, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void SoakStage::ParkCursor() {
    // Over Tallowin's board display, where a cursor does nothing.
    MoveCursor(CentreOf(m_pApp->ControlRect(kIdDisplay)));
}

POINT SoakStage::PadCentre() const {
    return CentreOf(kPadRect);
}

TestWindow* SoakStage::AddWindow(const std::string& name, const TestWindowOptions& options) {
    return AddWatched(name, options, false);
}

void SoakStage::RemoveWindow(TestWindow* window) {
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->window.get() == window) {
            ReadWindow(*it);
            m_windows.erase(it);
            return;
        }
    }
}

void SoakStage::Poll() {
    ReadGameLog();
    ReadTrace();
    ReadWindows();
    CheckProgram();
    CheckButton();
}

void SoakStage::Idle(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        Poll();
        Sleep(kPollMs);
    } while (GetTickCount() - start < ms);
}

bool SoakStage::WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Poll();
        if (done()) {
            return true;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        Sleep(kPollMs);
    }
}

bool SoakStage::WaitForProgressSince(long long sinceMs, DWORD timeoutMs, long long& atMs,
                                     int* screen) {
    auto first = [&] {
        for (int i = 0; i < m_tally.Progress(); ++i) {
            if (m_tally.ProgressAt(i) >= sinceMs) {
                atMs = m_tally.ProgressAt(i);
                if (screen != nullptr) {
                    *screen = m_tally.ProgressScreen(i);
                }
                return true;
            }
        }
        return false;
    };
    return WaitUntil(first, timeoutMs);
}

bool SoakStage::WaitForNextAction(DWORD timeoutMs) {
    const int before = m_nActions;
    return WaitUntil([&] { return m_nActions > before; }, timeoutMs);
}

bool SoakStage::SwitchAutoPlayOn(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!m_bAutoPlay && GetTickCount() - start < timeoutMs) {
        // The button does nothing until the program has found the game area.
        if (!WaitUntil([&] { return m_strState == "Monitoring game..." || m_bAutoPlay; },
                       timeoutMs - (GetTickCount() - start))) {
            break;
        }
        if (m_bAutoPlay) {
            break;
        }
        m_pApp->ClickButton(kIdAutoPlay);
        WaitUntil([&] { return m_bAutoPlay; }, kSwitchWaitMs);
    }
    return m_bAutoPlay;
}

int SoakStage::GamesCounted() const {
    const std::string prefix = "Games: ";
    if (m_strGames.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    return std::atoi(m_strGames.c_str() + prefix.size());
}

void SoakStage::ReadGameLog() {
    if (!m_pGameLog) {
        return;
    }
    const long long now = Now();
    for (const std::string& line : m_pGameLog->NewLines()) {
        // The game stamps each line with its own clock from its start; the
        // smallest gap between that and when the soak saw a line is the best
        // guess of where the game's clock started on the soak's.
        const long long t = JsonInt(line, "t");
        // A clock that went back started again (a page reload may start the
        // game's clock anew): the old guess no longer holds.
        if (t >= 0 &&
            (m_gameClockOffset == kNoOffset || now - t < m_gameClockOffset || t < m_lastGameT)) {
            m_gameClockOffset = now - t;
        }
        m_lastGameT = t >= 0 ? t : m_lastGameT;
        m_tally.GameLine(t >= 0 ? t + m_gameClockOffset : now, line);
    }
}

void SoakStage::ReadTrace() {
    if (!m_pTrace) {
        return;
    }
    for (const std::string& line : m_pTrace->NewLines()) {
        const std::string event = JsonField(line, "event");
        if (event == "autoplay") {
            m_bAutoPlay = JsonField(line, "on") == "true";
            if (!m_bAutoPlay) {
                ++m_nAutoPlayOff;
                m_strOffCause = JsonField(line, "cause");
            }
        } else if (event == "action") {
            ++m_nActions;
        } else if (event == "status") {
            const long long pane = JsonInt(line, "pane");
            if (pane == 0) {
                m_strState = JsonField(line, "text");
            } else if (pane == 2) {
                m_strGames = JsonField(line, "text");
            }
        }
    }
}

void SoakStage::ReadWindow(Watched& w) {
    const std::vector<ReceivedMessage> all = w.window->MouseMessages();
    const long long now = Now();
    for (; w.seen < all.size(); ++w.seen) {
        const UINT msg = all[w.seen].message;
        // Wine sends a move when a window above the cursor opens or closes;
        // that is no input.
        if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE || msg == WM_MOUSEHOVER ||
            msg == WM_NCMOUSEHOVER || msg == WM_MOUSELEAVE || msg == WM_NCMOUSELEAVE) {
            continue;
        }
        char text[96];
        wsprintfA(text, "%s (message 0x%04X at %d, %d)", w.name.c_str(), msg,
                  static_cast<short>(LOWORD(all[w.seen].lParam)),
                  static_cast<short>(HIWORD(all[w.seen].lParam)));
        m_tally.DecoyButton(now, text, w.pad);
    }
}

void SoakStage::ReadWindows() {
    for (Watched& w : m_windows) {
        ReadWindow(w);
    }
}

void SoakStage::CheckProgram() {
    if (!m_pApp) {
        return;
    }
    if (m_pApp->HasExited()) {
        ++m_nCrashes;
        m_notes.push_back("at " + std::to_string(Now()) +
                          " ms Tallowin.exe ended by itself; started again");
        m_pTrace.reset();
        if (StartProgram()) {
            SwitchAutoPlayOn(kStartWaitMs);
        }
        return;
    }
    if (GetTickCount() - m_dwLastHangCheck >= kHangCheckMs) {
        m_dwLastHangCheck = GetTickCount();
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(m_pApp->MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                kHangTimeoutMs, &result) == 0) {
            ++m_nHangs;
            m_notes.push_back("at " + std::to_string(Now()) + " ms Tallowin.exe did not answer" +
                              (m_bGameFrozen ? " (nor did the game, told not to)" : ""));
        }
    }
}

void SoakStage::CheckButton() {
    const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    const bool down = (GetAsyncKeyState(key) & 0x8000) != 0;
    const long long now = Now();
    if (m_bOwnInput || !down) {
        m_buttonDownSince = -1;
        m_bStuckCounted = false;
        return;
    }
    if (m_buttonDownSince < 0) {
        m_buttonDownSince = now;
    } else if (now - m_buttonDownSince > kButtonStuckMs && !m_bStuckCounted) {
        ++m_nButtonStuck;
        m_bStuckCounted = true;
        m_notes.push_back("at " + std::to_string(now) +
                          " ms the mouse button was left pressed; the soak released it");
        ReleasePrimary();
    }
}

void SoakStage::BeginOwnInput() {
    m_bOwnInput = true;
    m_ownInputStart = Now();
}

void SoakStage::EndOwnInput() {
    // What the pad received so far is the soak's own.
    Sleep(static_cast<DWORD>(kOwnInputSlackMs));
    m_tally.OwnInput({m_ownInputStart, Now()});
    ReadWindows();
    m_bOwnInput = false;
}

ResourceSample SoakStage::Sample() {
    ResourceSample s;
    s.atMs = Now();
    HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_pApp->ProcessId());
    if (process == nullptr) {
        return s;
    }
    PROCESS_MEMORY_COUNTERS_EX mem = {};
    mem.cb = sizeof mem;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem),
                             sizeof mem)) {
        s.privateBytes = mem.PrivateUsage > 0 ? static_cast<long long>(mem.PrivateUsage) : -1;
        s.workingSetBytes = static_cast<long long>(mem.WorkingSetSize);
    }
    if (s.privateBytes < 0) {
        s.privateBytes = PrivateBytes(process);
    }
    // Wine answers 0; a running program always holds some.
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles) && handles > 0) {
        s.handles = handles;
    } else {
        s.handles = HandleCount(m_pApp->ProcessId());
    }
    s.windows = WindowCount(m_pApp->ProcessId());
    // A program with windows always holds some; 0 means the system did not tell.
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    s.gdiObjects = gdi > 0 ? static_cast<long long>(gdi) : -1;
    s.userObjects = user > 0 ? static_cast<long long>(user) : -1;
    CloseHandle(process);
    return s;
}

void SoakStage::Finish() {
    Poll();
    if (m_bAutoPlay) {
        // Without input: a click now could cross one of its drags.
        m_pApp->PostButtonCommand(kIdAutoPlay);
        WaitUntil([&] { return !m_bAutoPlay; }, kSwitchWaitMs);
    }
    Idle(1000);
    KeepGameLog();
    if (!m_opt.keepPrefix.empty()) {
        CopyFileA(m_pApp->TracePath().c_str(), (m_opt.keepPrefix + ".trace.jsonl").c_str(), FALSE);
        CopyFileA((m_pApp->Folder() + "\\" + kRecordFileName).c_str(),
                  (m_opt.keepPrefix + ".record.csv").c_str(), FALSE);
    }
    const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if ((GetAsyncKeyState(key) & 0x8000) != 0) {
        ++m_nButtonStuck;
        m_notes.push_back("the mouse button was down at the end");
        ReleasePrimary();
    }
}

}  // namespace soak
