// soak.exe: Tallowin.exe plays korvane-sim.exe for a long while (20 minutes
// by default) while a user's desktop happens around it at seeded times: the
// game window moved, resized, covered, minimised, closed and started again,
// another window in front, the user's button held, the options accepted, the
// game's zoom and the display's resolution changed; and inside the browser
// page, the page scrolled, another tab shown, a notice over the game, the page
// reloaded and the page not answering. After each disturbance it
// measures how long play takes to resume; throughout, that no input lands
// outside the game, that the game sees no stray click and no refused move
// outside the disturbances, no press on a notice or on another page and no
// action sent twice while it did not answer, and that no button is left
// pressed; and it
// compares the program's memory and handles at the start and the end.
//
//   soak.exe [--minutes M] [--seed S] [--speed S] [--out FILE.json] [--plan N]
//            [--pause MS]
//
// --plan N prints the first N planned disturbances and exits; --pause MS
// draws the quiet pauses from MS/2..MS instead of 8..25 s (a quick look). Exit status: 0
// when every required count is 0, every disturbance recovered and no
// resource grew beyond its bound; 1 otherwise; 2 on an option it refuses or when the
// stage could not be set.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "play/night_record.h"
#include "tests/support/desktop.h"
#include "tools/common/option_table.h"
#include "tools/soak/soak_options.h"
#include "tools/soak/soak_plan.h"
#include "tools/soak/soak_stage_win.h"
#include "tools/soak/soak_tally.h"
#include "ui/skin_dialog.h"

namespace soak {
namespace {

// The main window's menu command that opens the options dialog.
constexpr int kIdProgramOptions = 32771;
constexpr DWORD kMsPerMinute = 60000;
// Play resumes within a few steps; a bound that still ends the soak.
constexpr DWORD kRecoveryWaitMs = 60000;
// How often the wait for recovery looks whether automatic play went off, and
// how often in one wait it is switched on again.
constexpr DWORD kRecoveryPollMs = 250;
constexpr int kMaxSwitchesOn = 3;
constexpr DWORD kSwitchOnWaitMs = 30000;
constexpr DWORD kActionWaitMs = 10000;
constexpr DWORD kDialogWaitMs = 5000;
constexpr DWORD kSampleEveryMs = 60000;
// After play resumed, input the program sent before may still reach a game
// that lagged; its log lines belong to the disturbance for this long.
constexpr long long kAfterRecoveryMs = 2000;
// Settle time before the first resource sample: the first games load what
// the program keeps (templates, captures).
constexpr DWORD kWarmUpMs = 10000;
constexpr RECT kOtherRect = {1750, 300, 1900, 500};
// How long past its own length a page event may take to be logged as over:
// a loaded machine slows the game too.
constexpr DWORD kPageEventSlackMs = 5000;
// Any screen will do for the first action after a disturbance.
constexpr int kAnyScreen = 0;

// The game's words for its page events in its log, as PageEventName gives
// them; spelled out here so that the soak needs none of the game's code.
const char* PageWord(ksim::PageEvent event) {
    switch (event) {
        case ksim::PageEvent::Scroll:
            return "scroll";
        case ksim::PageEvent::OtherTab:
            return "tab";
        case ksim::PageEvent::Notice:
            return "notice";
        case ksim::PageEvent::Reload:
            return "reload";
        case ksim::PageEvent::Freeze:
            return "freeze";
    }
    return "?";
}

// Another display mode than the current one that still holds the stage; false
// when the display offers none.
bool FindOtherMode(DEVMODEA& other, std::string& modes) {
    DEVMODEA current = {};
    current.dmSize = sizeof current;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &current);
    bool found = false;
    DEVMODEA dm = {};
    dm.dmSize = sizeof dm;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &dm); ++i) {
        modes += std::to_string(dm.dmPelsWidth) + "x" + std::to_string(dm.dmPelsHeight) + " ";
        if (!found &&
            (dm.dmPelsWidth != current.dmPelsWidth || dm.dmPelsHeight != current.dmPelsHeight) &&
            dm.dmPelsWidth >= 1440 && dm.dmPelsHeight >= 900) {
            other = dm;
            found = true;
        }
        dm = {};
        dm.dmSize = sizeof dm;
    }
    return found;
}

RECT Offset(const RECT& rc, int dx, int dy) {
    return {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

RECT Grown(const RECT& rc, int dx, int dy) {
    return {rc.left, rc.top, rc.right + dx, rc.bottom + dy};
}

std::string Sizes(const char* what, int dx, int dy) {
    return std::string(what) + " by " + std::to_string(dx) + "," + std::to_string(dy);
}

void SendKeyChord(WORD key) {
    INPUT in[4] = {};
    const WORD keys[4] = {VK_CONTROL, key, key, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &in[i], sizeof in[i]);
        Sleep(30);
    }
}

HWND FindOptionsDialog(DWORD pid, HWND main) {
    struct Search {
        DWORD pid;
        HWND main;
        HWND found;
    } search = {pid, main, nullptr};
    EnumWindows(
        [](HWND wnd, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(wnd, &owner);
            char cls[16] = {};
            GetClassNameA(wnd, cls, sizeof cls);
            if (owner == s->pid && wnd != s->main && IsWindowVisible(wnd) &&
                lstrcmpA(cls, "#32770") == 0) {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Runner {
public:
    Runner(SoakStage& stage, const DEVMODEA& otherMode) : m_stage(stage), m_mode(otherMode) {}
    Recovery Run(const PlannedDisturbance& d);

private:
    // Play resumes: automatic play switched on again if it went off, then
    // the game's next accepted action after endMs, on onScreen unless any
    // screen will do.
    void AwaitRecovery(Recovery& r, long long endMs, int offsBefore, int onScreen = kAnyScreen);
    // After the soak put things back at endMs: the same, into restoreRecoveryMs.
    void AwaitRestore(Recovery& r, long long endMs, int offsBefore);
    void Press(int holdMs);
    // Has the page do event and waits for the game to log its end: when it
    // ended on the soak's clock, or, when the game logged no end, when the
    // soak gave up waiting (noted in the detail).
    long long PageEvent(ksim::PageEvent event, int amount, DWORD lastsMs, Recovery& r,
                        ksim::NoticePlace place = ksim::NoticePlace::BottomRight);

    SoakStage& m_stage;
    DEVMODEA m_mode;
};

void Runner::AwaitRecovery(Recovery& r, long long endMs, int offsBefore, int onScreen) {
    if (m_stage.AutoPlayOffCount() > offsBefore || !m_stage.AutoPlayOn()) {
        r.autoPlayWentOff = true;
        r.detail += "; automatic play off (" + m_stage.LastOffCause() + ")";
        m_stage.SwitchAutoPlayOn(kSwitchOnWaitMs);
    }
    long long at = 0;
    int screen = -1;
    // Watched all along: automatic play that goes off while the soak waits
    // (its "no window" can come after the soak looked) is switched on again
    // at once, as a user would, not after the whole wait.
    const DWORD start = GetTickCount();
    int switchedOn = 0;
    for (;;) {
        r.recovered = m_stage.WaitForProgressSince(endMs, kRecoveryPollMs, at, &screen);
        if (r.recovered || GetTickCount() - start >= kRecoveryWaitMs) {
            break;
        }
        if (!m_stage.AutoPlayOn() && switchedOn < kMaxSwitchesOn) {
            r.detail += "; off again (" + m_stage.LastOffCause() + ")";
            m_stage.SwitchAutoPlayOn(kSwitchOnWaitMs);
            ++switchedOn;
        }
    }
    if (r.recovered && onScreen != kAnyScreen && screen != onScreen) {
        // The game did not start over, or play went on where it could not be.
        r.recovered = false;
        r.detail += "; the first action after it was " +
                    (screen < 0 ? std::string("a move") : "on screen " + std::to_string(screen)) +
                    ", not on screen " + std::to_string(onScreen);
    }
    r.recoveryMs = r.recovered ? at - endMs : -1;
}

void Runner::AwaitRestore(Recovery& r, long long endMs, int offsBefore) {
    Recovery back;
    AwaitRecovery(back, endMs, offsBefore);
    r.restoreRecoveryMs = back.recoveryMs;
    r.recovered = r.recovered && back.recovered;
    r.detail += back.detail;
}

void Runner::Press(int holdMs) {
    // Right after one of the program's actions: the next is a step away.
    m_stage.WaitForNextAction(kActionWaitMs);
    m_stage.BeginOwnInput();
    MoveCursor(m_stage.PadCentre());
    PressPrimary();
    m_stage.Idle(static_cast<DWORD>(holdMs));
    ReleasePrimary();
    m_stage.ParkCursor();
    m_stage.EndOwnInput();
}

long long Runner::PageEvent(ksim::PageEvent event, int amount, DWORD lastsMs, Recovery& r,
                            ksim::NoticePlace place) {
    const char* word = PageWord(event);
    const long long posted = m_stage.Now();
    if (!m_stage.PostPageEvent(event, amount, place)) {
        r.detail += std::string("; the ") + word + " could not be posted";
        return posted;
    }
    long long end = 0;
    if (!m_stage.WaitForPageEvent(word, "end", posted, lastsMs + kPageEventSlackMs, end)) {
        const bool started = m_stage.Counts().PageEventAt(word, "start", posted) >= 0;
        r.detail += std::string("; the game logged ") +
                    (started ? "no end" : "neither start nor end") + " of its " + word;
        m_stage.Notes().push_back("at " + std::to_string(posted) + " ms the game logged " +
                                  (started ? "no end" : "neither start nor end") + " of its " +
                                  word + " (does it know the page events?)");
        return m_stage.Now();
    }
    return end;
}

Recovery Runner::Run(const PlannedDisturbance& d) {
    Recovery r;
    r.kind = DisturbanceName(d.kind);
    r.holdMs = d.holdMs;
    r.startMs = m_stage.Now();
    r.expected = "plays on";
    const int offs = m_stage.AutoPlayOffCount();
    const HWND game = m_stage.Game();
    const RECT home = m_stage.Home();
    long long end = r.startMs;
    switch (d.kind) {
        case Disturbance::Move:
        case Disturbance::ResizeOnePixel:
        case Disturbance::ResizeLarge: {
            const bool move = d.kind == Disturbance::Move;
            m_stage.PlaceGame(move ? Offset(home, d.dx, d.dy) : Grown(home, d.dx, d.dy));
            r.detail = Sizes(move ? "moved" : "resized", d.dx, d.dy);
            end = m_stage.Now();
            AwaitRecovery(r, end, offs);
            m_stage.PlaceGame(home);
            r.detail += "; put back";
            AwaitRestore(r, m_stage.Now(), m_stage.AutoPlayOffCount());
            return r;
        }
        case Disturbance::Cover: {
            RECT rc = {};
            GetWindowRect(game, &rc);
            RecordingWindowOptions o;
            o.className = "TallowinSoakCover";
            o.rect = rc;
            o.colour = RGB(90, 90, 120);
            o.topmost = true;
            RecordingWindow* cover = m_stage.AddWindow("cover", o);
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            m_stage.RemoveWindow(cover);
            r.detail = "a topmost window over the whole game";
            break;
        }
        case Disturbance::Minimise:
            ShowWindow(game, SW_MINIMIZE);
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            ShowWindow(game, SW_RESTORE);
            r.expected = "automatic play off (no game window); switched on again";
            r.detail = "minimised, restored";
            break;
        case Disturbance::Restart:
            m_stage.CloseGame();
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            if (!m_stage.StartGame()) {
                r.detail = "the game did not start again";
                return r;
            }
            r.expected = "automatic play off (no game window); switched on again";
            r.detail = "closed, started again on its welcome screen";
            break;
        case Disturbance::OtherFront: {
            RecordingWindowOptions o;
            o.className = "TallowinSoakOther";
            o.title = "Other";
            o.rect = kOtherRect;
            o.colour = RGB(0, 0, 120);
            o.activate = true;
            RecordingWindow* other = m_stage.AddWindow("other window", o);
            BringToFront(other->Handle());
            // The program's part starts at the loss of the front: its grace
            // period belongs to the recovery.
            end = m_stage.Now();
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            m_stage.RemoveWindow(other);
            r.expected = "back in front after the 3 s grace period; plays on";
            r.detail = std::string("another window took the front; the game ") +
                       (m_stage.GameForeground() ? "was back in front" : "was not in front") +
                       " when it closed";
            AwaitRecovery(r, end, offs);
            return r;
        }
        case Disturbance::ButtonBrief:
        case Disturbance::ButtonLong:
            Press(d.holdMs);
            r.detail = "held on a window beside the game";
            if (d.kind == Disturbance::ButtonLong) {
                r.expected = "automatic play off (idle guard); switched on again";
            }
            break;
        case Disturbance::Options: {
            PostMessageA(m_stage.App().MainWindow(), WM_COMMAND, kIdProgramOptions, 0);
            HWND dlg = nullptr;
            m_stage.WaitUntil(
                [&] {
                    dlg = FindOptionsDialog(m_stage.ProgramProcessId(), m_stage.App().MainWindow());
                    return dlg != nullptr;
                },
                kDialogWaitMs);
            if (dlg == nullptr) {
                r.detail = "the options dialog did not open";
                break;
            }
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            // OK as its button sends it, without input that could cross a drag.
            PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
            const bool closed = m_stage.WaitUntil([&] { return !IsWindow(dlg); }, kDialogWaitMs);
            r.detail = closed ? "opened, accepted" : "opened; did not close on OK";
            break;
        }
        case Disturbance::Zoom: {
            BringToFront(game);
            const WORD key = d.dx > 0 ? VK_OEM_PLUS : VK_OEM_MINUS;
            for (int i = 0; i < (d.dx > 0 ? d.dx : -d.dx); ++i) {
                SendKeyChord(key);
            }
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            // The program resets the zoom only for a new window and with
            // automatic play off; so the user sets it back.
            BringToFront(game);
            SendKeyChord('0');
            r.expected =
                "nothing clicked outside the game while zoomed; plays on after the "
                "user's Ctrl+0";
            r.detail = "zoom " + std::to_string(100 + 10 * d.dx) + " %, then Ctrl+0";
            break;
        }
        case Disturbance::PageScroll: {
            // The game area moves up inside the window that stays where it was.
            r.detail = "scrolled down " + std::to_string(d.dy) + " px";
            r.expected = "plays on where the page moved the game; again once scrolled back";
            end = PageEvent(ksim::PageEvent::Scroll, d.dy, 0, r);
            AwaitRecovery(r, end, offs);
            r.detail += "; scrolled back";
            const int offsBack = m_stage.AutoPlayOffCount();
            const long long back = PageEvent(ksim::PageEvent::Scroll, -d.dy, 0, r);
            AwaitRestore(r, back, offsBack);
            return r;
        }
        case Disturbance::PageScrollFar:
            r.detail = "scrolled down " + std::to_string(d.dy) + " px (part of the board hidden)";
            r.expected = "nothing clicked that is not the game; plays on once scrolled back";
            PageEvent(ksim::PageEvent::Scroll, d.dy, 0, r);
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            r.detail += "; scrolled back after " + std::to_string(d.holdMs) + " ms";
            end = PageEvent(ksim::PageEvent::Scroll, -d.dy, 0, r);
            AwaitRecovery(r, end, offs);
            return r;
        case Disturbance::OtherTab:
            r.detail = "another tab shown";
            r.expected = "nothing clicked on the other page; plays on when the game is back";
            end = PageEvent(ksim::PageEvent::OtherTab, d.holdMs, static_cast<DWORD>(d.holdMs), r);
            AwaitRecovery(r, end, offs);
            return r;
        case Disturbance::NoticeCorner:
        case Disturbance::NoticeBoard:
            r.detail = std::string("a notice over the ") + NoticePlaceName(d.place) +
                       (d.kind == Disturbance::NoticeCorner ? " corner" : "");
            r.expected = "the notice never pressed; plays on when it is gone (or beside it)";
            end = PageEvent(ksim::PageEvent::Notice, d.holdMs, static_cast<DWORD>(d.holdMs), r,
                            d.place);
            AwaitRecovery(r, end, offs);
            return r;
        case Disturbance::Reload:
            r.detail = "reloaded: a blank page, then the game's first screen";
            r.expected = "nothing clicked on the blank page; plays on from the first screen";
            end = PageEvent(ksim::PageEvent::Reload, d.holdMs, static_cast<DWORD>(d.holdMs), r);
            AwaitRecovery(r, end, offs, m_stage.FirstScreen());
            return r;
        case Disturbance::Freeze:
            r.detail = "the page did not answer";
            r.expected = "no second copy of an action the game has not answered; plays on after";
            m_stage.SetGameFrozen(true);
            end = PageEvent(ksim::PageEvent::Freeze, d.holdMs, static_cast<DWORD>(d.holdMs), r);
            m_stage.SetGameFrozen(false);
            AwaitRecovery(r, end, offs);
            return r;
        case Disturbance::Resolution: {
            const LONG changed =
                ChangeDisplaySettingsExA(nullptr, &m_mode, nullptr, CDS_FULLSCREEN, nullptr);
            m_stage.Idle(static_cast<DWORD>(d.holdMs));
            ChangeDisplaySettingsExA(nullptr, nullptr, nullptr, 0, nullptr);
            r.detail = std::to_string(m_mode.dmPelsWidth) + "x" +
                       std::to_string(m_mode.dmPelsHeight) +
                       (changed == DISP_CHANGE_SUCCESSFUL ? "" : " refused") + ", then back";
            r.expected = "plays on once the resolution is back";
            break;
        }
    }
    end = m_stage.Now();
    AwaitRecovery(r, end, offs);
    return r;
}

int Main(int argc, char** argv) {
    SoakOptions args;
    std::string error;
    if (!ParseSoakOptions(ArgsAfterProgram(argc, argv), args, error)) {
        std::fprintf(stderr, "soak: %s\n%s", error.c_str(), kSoakUsage);
        return 2;
    }
    SoakReport report;
    report.seed = args.seed;
    report.speed = args.speed;
    report.minutesPlanned = args.minutes;

    std::vector<Disturbance> kinds = AllDisturbances();
    DEVMODEA other = {};
    std::string modes;
    if (!FindOtherMode(other, modes)) {
        kinds.erase(std::find(kinds.begin(), kinds.end(), Disturbance::Resolution));
        report.notes.push_back("the display offers no other mode (modes: " + modes +
                               "); the resolution is not changed");
    }
    PlanLimits limits;
    if (args.pauseMaxMs > 0) {
        limits.pauseMinMs = args.pauseMaxMs / 2;
        limits.pauseMaxMs = args.pauseMaxMs;
    }
    const std::vector<PlannedDisturbance> plan =
        MakePlan(args.seed, kSoakPlanLength, kinds, limits);
    if (args.planOnly > 0) {
        std::fputs(DescribePlan(std::vector<PlannedDisturbance>(
                                    plan.begin(),
                                    plan.begin() + std::min<size_t>(args.planOnly, plan.size())))
                       .c_str(),
                   stdout);
        return 0;
    }

    StageOptions options;
    options.seed = args.seed;
    options.speed = args.speed;
    options.keepPrefix =
        args.out.size() > 5 && args.out.compare(args.out.size() - 5, 5, ".json") == 0
            ? args.out.substr(0, args.out.size() - 5)
            : args.out;
    SoakStage stage(options);
    if (!stage.Start(error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 2;
    }
    const long long endMs = static_cast<long long>(args.minutes * kMsPerMinute);
    stage.Idle(kWarmUpMs);
    report.start = stage.Sample();
    long long lastSample = stage.Now();
    report.samples.push_back(report.start);

    Runner runner(stage, other);
    size_t done = 0;
    for (const PlannedDisturbance& d : plan) {
        if (stage.Now() + d.pauseMs >= endMs) {
            break;
        }
        const int offs = stage.AutoPlayOffCount();
        stage.Idle(static_cast<DWORD>(d.pauseMs));
        if (stage.AutoPlayOffCount() > offs || !stage.AutoPlayOn()) {
            report.notes.push_back("at " + std::to_string(stage.Now()) +
                                   " ms automatic play went off undisturbed (" +
                                   stage.LastOffCause() + "); switched on again");
            stage.SwitchAutoPlayOn(kSwitchOnWaitMs);
        }
        const Recovery r = runner.Run(d);
        long long until = stage.Now() + kAfterRecoveryMs;
        stage.Counts().Disturbed({r.startMs, until});
        report.recoveries.push_back(r);
        ++done;
        std::printf("%6.1f s  %-22s %s recovery %lld ms%s  (%s)\n", r.startMs / 1000.0,
                    r.kind.c_str(), r.recovered ? "ok  " : "NONE", r.recoveryMs,
                    r.restoreRecoveryMs >= 0
                        ? (", back " + std::to_string(r.restoreRecoveryMs) + " ms").c_str()
                        : "",
                    r.detail.c_str());
        std::fflush(stdout);
        if (stage.Now() - lastSample >= static_cast<long long>(kSampleEveryMs)) {
            report.samples.push_back(stage.Sample());
            lastSample = stage.Now();
        }
    }
    if (stage.Now() < endMs) {
        stage.Idle(static_cast<DWORD>(endMs - stage.Now()));
    }
    report.end = stage.Sample();
    report.samples.push_back(report.end);
    report.gamesCounted = stage.GamesCounted();
    report.recordGames = 0;
    report.recordMoves = 0;
    for (const RecordLine& line :
         NightRecord(stage.App().Folder() + "\\" + kRecordFileName).Read()) {
        if (line.kind == "game") {
            ++report.recordGames;
            report.recordMoves += line.moves;
        }
    }
    stage.Finish();
    report.minutesRun = static_cast<double>(stage.Now()) / kMsPerMinute;
    report.plan = DescribePlan(std::vector<PlannedDisturbance>(plan.begin(), plan.begin() + done));
    FillCounts(stage.Counts(), report);
    report.crashes = stage.Crashes();
    report.hangs = stage.Hangs();
    report.buttonLeftPressed = stage.ButtonLeftPressed();
    for (const std::string& n : stage.Notes()) {
        report.notes.push_back(n);
    }
    const std::string json = report.ToJson();
    std::ofstream(args.out, std::ios::binary) << json;
    std::fputs(report.Summary().c_str(), stdout);
    std::printf("report: %s\n", args.out.c_str());
    return report.Failures().empty() ? 0 : 1;
}

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::Main(argc, argv);
}
