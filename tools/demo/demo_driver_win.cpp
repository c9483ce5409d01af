// demo_driver.exe: the demo's play under Wine. Starts the simulated game and
// Tallowin.exe beside it, switches automatic play on with a real click on its
// button, follows the game's log while the games are played (a line per
// game), saves screenshots and the frames of an animated picture, then takes
// a picture of the hint that "Always hint" shows with automatic play off, and
// ends both programs. Any failure ends it with one "demo failed:" line; the
// status is 0 only when every game was finished with no stray click and no
// refused move, 2 for bad options.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "settings/program_settings.h"
#include "tests/support/desktop.h"
#include "tests/support/json_lines.h"
#include "tests/support/tallowin_app.h"
#include "tests/support/sim_game.h"
#include "tools/demo/demo_options.h"
#include "tools/demo/demo_tally.h"
#include "ui/skin_dialog.h"

namespace {

// The game stands right of Tallowin's window, which opens at the top-left
// corner; the pictures show both.
constexpr RECT kGameRect = {300, 0, 1400, 820};
constexpr RECT kSceneRect = {0, 0, 1400, 820};
// The game starts on its welcome screen, so the first game too is reached
// through the game's buttons as the program clicks them.
constexpr int kWelcomeScreen = 1;

constexpr int kStatePane = 0;
constexpr char kMonitoring[] = "Monitoring game...";

constexpr DWORD kFindGameWaitMs = 30000;
constexpr DWORD kSwitchWaitMs = 15000;
constexpr DWORD kHintWaitMs = 30000;
constexpr DWORD kPollMs = 200;
// Longer than the crystals of a move take to come to rest.
constexpr DWORD kSettleMs = 3000;

// The animated picture: a frame every two seconds at half size, as many as
// the options allow (the default covers the first game).
constexpr DWORD kFrameEveryMs = 2000;
constexpr int kFrameShrink = 2;
// The screenshot of automatic play is taken this many moves into the first
// game, or half-way through a shorter one.
constexpr int kPlayShotMove = 8;

long long NowMs() {
    return static_cast<long long>(GetTickCount64());
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The picture at a fraction of its size, each pixel the mean of its block.
Picture Shrink(const Picture& big, int factor) {
    Picture small;
    small.width = big.width / factor;
    small.height = big.height / factor;
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    const unsigned count = static_cast<unsigned>(factor * factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const unsigned px = big.At(x * factor + dx, y * factor + dy);
                    r += px >> 16 & 0xFF;
                    g += px >> 8 & 0xFF;
                    b += px & 0xFF;
                }
            }
            small.pixels[static_cast<size_t>(y) * small.width + x] =
                (r / count) << 16 | (g / count) << 8 | (b / count);
        }
    }
    return small;
}

// The part of a picture of the scene that rc (screen coordinates) covers.
Picture Crop(const Picture& scene, const RECT& rc) {
    Picture part;
    const int left = std::max(0, static_cast<int>(rc.left));
    const int top = std::max(0, static_cast<int>(rc.top));
    part.width = std::max(0, std::min(scene.width, static_cast<int>(rc.right)) - left);
    part.height = std::max(0, std::min(scene.height, static_cast<int>(rc.bottom)) - top);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            part.pixels.push_back(scene.At(left + x, top + y));
        }
    }
    return part;
}

// The display's marker pictures, from the files the program's resources are made of.
std::string MarkerFile(int id) {
    return WindowsPath(std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps/" +
                       std::to_string(id) + ".bmp");
}

class DemoRun {
public:
    explicit DemoRun(const DemoOptions& options)
        : m_options(options), m_strOut(WindowsPath(options.outDir)), m_nStartMs(NowMs()) {}

    int Run();

private:
    int Fail(const std::string& why);
    bool StartGame();
    bool StartTallowin();
    // Plays until the games wanted are finished; false (having said why) on a failure.
    bool Play();
    // Automatic play off while the next game runs, and a picture of the hint.
    bool ShowHint();
    std::string Status() const { return m_pApp->StatusText(kStatePane); }
    std::vector<std::string> GameLog() const { return CompleteLines(m_pGame->Log()); }
    void TakeFrame();
    void SaveShot(const std::string& name);
    void SaveLogs();

    DemoOptions m_options;
    std::string m_strOut;
    long long m_nStartMs;
    std::unique_ptr<SimGame> m_pGame;
    HWND m_hGame = nullptr;
    std::unique_ptr<TallowinApp> m_pApp;
    std::string m_strFailure;
    int m_nFrames = 0;
    long long m_nNextFrameMs = 0;
};

int DemoRun::Fail(const std::string& why) {
    m_strFailure = why;
    Say("demo failed: " + why);
    SaveShot("failure");
    SaveLogs();
    return 1;
}

bool DemoRun::StartGame() {
    const std::string args =
        "--pos " + std::to_string(kGameRect.left) + "," + std::to_string(kGameRect.top) +
        " --window " + std::to_string(kGameRect.right - kGameRect.left) + "x" +
        std::to_string(kGameRect.bottom - kGameRect.top) + " --start " +
        std::to_string(kWelcomeScreen) + " --seed " + std::to_string(m_options.seed) + " --moves " +
        std::to_string(m_options.moves);
    m_pGame = std::make_unique<SimGame>(args, "tallowin-demo-");
    m_hGame = m_pGame->WaitForWindow();
    return m_hGame != nullptr;
}

bool DemoRun::StartTallowin() {
    ProgramSettings settings;
    settings.m_nPlaySpeed = m_options.speed;
    settings.m_bAlwaysHint = true;
    settings.m_bAlwaysPlayAgain = true;
    m_pApp = std::make_unique<TallowinApp>(settings);
    return m_pApp->Start();
}

void DemoRun::TakeFrame() {
    const long long now = NowMs();
    if (m_nFrames >= m_options.frames || now < m_nNextFrameMs) {
        return;
    }
    m_nNextFrameMs = now + kFrameEveryMs;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.bmp", m_nFrames++);
    WriteBmpFile(Shrink(CaptureScreen(kSceneRect), kFrameShrink), m_strOut + "\\frames\\" + name);
}

void DemoRun::SaveShot(const std::string& name) {
    WriteBmpFile(CaptureScreen(kSceneRect), m_strOut + "\\" + name + ".bmp");
}

// The game's log and the program's trace outlive the run, for a look afterwards.
void DemoRun::SaveLogs() {
    if (m_pGame) {
        std::ofstream(m_strOut + "\\game-log.jsonl", std::ios::binary) << m_pGame->Log();
    }
    if (m_pApp) {
        std::ofstream trace(m_strOut + "\\trace.jsonl", std::ios::binary);
        for (const std::string& line : m_pApp->Trace()) {
            trace << line << "\n";
        }
    }
}

bool DemoRun::Play() {
    MoveWatchdog watchdog(NowMs());
    bool playShot = false;
    size_t reported = 0;
    while (true) {
        const long long now = NowMs();
        if (m_pApp->HasExited()) {
            Fail("Tallowin.exe has ended");
            return false;
        }
        if (!IsWindow(m_hGame)) {
            Fail("the game's window has gone");
            return false;
        }
        const GameLogTally tally = TallyGameLog(GameLog());
        for (; reported < tally.games.size(); ++reported) {
            Say(ProgressLine(tally.games[reported]));
        }
        if (static_cast<int>(tally.games.size()) >= m_options.games) {
            return true;
        }
        const std::vector<std::string> switches = AutoPlaySwitches(m_pApp->Trace());
        if (switches.size() > 1) {
            Fail("automatic play went off (" + switches.back() + ")");
            return false;
        }
        watchdog.Note(tally.movesAccepted, now);
        if (watchdog.Stalled(now)) {
            Fail("no move for a minute (Tallowin's status: \"" + Status() + "\")");
            return false;
        }
        if (!playShot && tally.movesAccepted >= std::min(kPlayShotMove, m_options.moves / 2 + 1)) {
            SaveShot("autoplay");
            playShot = true;
        }
        TakeFrame();
        Sleep(kPollMs);
    }
}

bool DemoRun::ShowHint() {
    // The next game has begun: its board stands on the screen. Off without
    // input, which could cross one of the program's drags.
    const bool nextGame =
        WaitFor([&] { return TallyGameLog(GameLog()).gamesStarted > m_options.games; }, kHintWaitMs,
                kPollMs);
    if (!nextGame) {
        Fail("the next game did not start (Tallowin's status: \"" + Status() + "\")");
        return false;
    }
    m_pApp->PostButtonCommand(kIdAutoPlay);
    if (!m_pApp->WaitForEvents("autoplay", 2, kSwitchWaitMs)) {
        Fail("automatic play did not switch off");
        return false;
    }
    // With "Always hint" the program shows its move on its own, once the
    // board has come to rest after any last move; the markers blink with the
    // watch ticks, so pictures are taken until one shows both.
    Sleep(kSettleMs);
    const int hints = CountEvents(m_pApp->Trace(), "monitor", "answer", "[28]");
    if (!m_pApp->WaitForEvents("monitor", hints + 1, kHintWaitMs, "answer", "[28]")) {
        Fail("no hint was shown with automatic play off");
        return false;
    }
    const Picture start = LoadBmpFile(MarkerFile(IDB_MARKER_START));
    const Picture target = LoadBmpFile(MarkerFile(IDB_MARKER_TARGET));
    const RECT display = m_pApp->ControlRect(kIdDisplay);
    Picture shot;
    const bool marked = WaitFor(
        [&] {
            shot = CaptureScreen(kSceneRect);
            const Picture board = Crop(shot, display);
            return FindSprite(board, start).size() == 1 && FindSprite(board, target).size() == 1;
        },
        kHintWaitMs, kPollMs);
    if (!marked) {
        Fail("the hint's markers did not show");
        return false;
    }
    WriteBmpFile(shot, m_strOut + "\\hint.bmp");
    return true;
}

int DemoRun::Run() {
    CreateDirectoryA(m_strOut.c_str(), nullptr);
    CreateDirectoryA((m_strOut + "\\frames").c_str(), nullptr);
    if (!StartGame()) {
        return Fail("the game's window did not appear");
    }
    Say("korvane-sim.exe started (seed " + std::to_string(m_options.seed) + ", " +
        std::to_string(m_options.moves) + " moves a game)");
    if (!StartTallowin()) {
        return Fail("Tallowin.exe did not start");
    }
    if (!m_pApp->WaitForStatus(kStatePane, kMonitoring, kFindGameWaitMs)) {
        return Fail("Tallowin.exe did not find the game (its status: \"" + Status() + "\")");
    }
    Say("Tallowin.exe found the game; switching AutoPlay on at play speed " +
        std::to_string(m_options.speed));
    TakeFrame();
    m_pApp->ClickButton(kIdAutoPlay);
    if (!m_pApp->WaitForEvents("autoplay", 1, kSwitchWaitMs)) {
        return Fail("a click on AutoPlay did not switch it on");
    }
    Say("AutoPlay is on, " + DurationText(NowMs() - m_nStartMs) + " after the driver started");
    if (!Play() || !ShowHint()) {
        return 1;
    }
    SaveLogs();
    const GameLogTally tally = TallyGameLog(GameLog());
    if (!m_pApp->Close()) {
        return Fail("Tallowin.exe did not close");
    }
    std::printf("%s", SummaryText(tally, m_options.games, NowMs() - m_nStartMs).c_str());
    if (!DemoSucceeded(tally, m_options.games)) {
        Say("demo failed: the game saw stray clicks or refused moves (see game-log.jsonl)");
        return 1;
    }
    Say("demo passed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    std::string error;
    if (!ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "demo_driver: %s\n%s", error.c_str(), kDemoUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s", kDemoUsage);
        return 0;
    }
    return DemoRun(options).Run();
}
