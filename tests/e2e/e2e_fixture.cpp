// The end-to-end tests' stage.
#include "tests/e2e/e2e_fixture.h"

#include <cstdlib>

#include "app/play_controller.h"
#include "app/timers.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"
#include "tests/e2e/json_lines.h"
#include "ui/skin_dialog.h"

ProgramSettings E2eTest::TestSettings() {
    ProgramSettings settings;
    settings.m_nPlaySpeed = kTestPlaySpeed;
    settings.m_bAlwaysHint = false;
    return settings;
}

void E2eTest::StartDecoy() {
    TestWindowOptions options;
    options.className = "TallowinE2eDecoy";
    options.rect = ScreenRectForDecoy();
    options.colour = RGB(40, 40, 40);
    options.bottom = true;
    m_pDecoy = std::make_unique<TestWindow>(options);
    ASSERT_NE(m_pDecoy->Handle(), nullptr);
    options.rect = SecondScreenRectForDecoy();
    if (!IsRectEmpty(&options.rect)) {
        m_pSecondDecoy = std::make_unique<TestWindow>(options);
        ASSERT_NE(m_pSecondDecoy->Handle(), nullptr);
    }
}

void E2eTest::StartGame(const std::string& options) {
    StartGameAt(kGameRect, options);
}

void E2eTest::StartGameAt(const RECT& rc, const std::string& options) {
    m_rcGame = rc;
    const std::string place = "--pos " + std::to_string(rc.left) + "," + std::to_string(rc.top) +
                              " --window " + std::to_string(rc.right - rc.left) + "x" +
                              std::to_string(rc.bottom - rc.top) + " ";
    m_pSim = std::make_unique<SimGame>(place + options, "tallowin-e2e-");
    m_hGame = m_pSim->WaitForWindow();
    ASSERT_NE(m_hGame, nullptr);
}

void E2eTest::StartTallowin(const ProgramSettings& settings, const NewAppFolder& folder) {
    m_pApp = std::make_unique<TallowinApp>(settings, folder);
    ASSERT_TRUE(m_pApp->Start());
    // Beside the game, never over it: what it reads must be the game.
    RECT window = {};
    RECT overlap = {};
    GetWindowRect(m_pApp->MainWindow(), &window);
    ASSERT_FALSE(IntersectRect(&overlap, &window, &m_rcGame));
}

void E2eTest::WaitUntilMonitoring() {
    ASSERT_TRUE(m_pApp->WaitForStatus(kStatePane, "Monitoring game...", kStartWaitMs))
        << "pane 0: " << m_pApp->StatusText(kStatePane);
}

void E2eTest::ParkCursor() {
    MoveCursor(CentreOf(m_pApp->ControlRect(kIdDisplay)));
    Sleep(200);
    for (TestWindow* decoy : {m_pDecoy.get(), m_pSecondDecoy.get()}) {
        if (decoy != nullptr) {
            decoy->ClearMessages();
        }
    }
}

std::vector<std::string> E2eTest::GameLog() const {
    return CompleteLines(m_pSim->Log());
}

bool E2eTest::WaitForGameLog(const std::function<bool(const std::vector<std::string>&)>& done,
                             DWORD timeoutMs) const {
    return WaitFor([&] { return done(GameLog()); }, timeoutMs);
}

int E2eTest::AcceptedMoves() const {
    return CountEvents(GameLog(), "move", "accepted", "true");
}

bool E2eTest::WaitForNextAction(DWORD timeoutMs) const {
    const int before = CountEvents(m_pApp->Trace(), "action");
    return WaitFor([&] { return CountEvents(m_pApp->Trace(), "action") > before; }, timeoutMs, 5);
}

bool E2eTest::WaitForGameToTakeEveryAction() const {
    return WaitFor(
        [&] {
            const std::vector<std::string> log = GameLog();
            const int answers = CountEvents(log, "move") + CountEvents(log, "button") +
                                CountEvents(log, "stray_click");
            return answers >= CountEvents(m_pApp->Trace(), "action");
        },
        kStepWaitMs);
}

bool E2eTest::WaitForWatchTicks(int ticks) const {
    const int before = CountEvents(m_pApp->Trace(), "monitor");
    return m_pApp->WaitForEvents("monitor", before + ticks,
                                 kStepWaitMs + static_cast<DWORD>(ticks) * kWatchGameMs);
}

bool E2eTest::CursorLiftedOff(POINT button) const {
    return WaitFor(
        [&] {
            const POINT pt = CursorPos();
            return pt.x == button.x && pt.y == button.y - kCursorLiftOnAutoPlay;
        },
        kFirstAutoPlayStepMs, 5);
}

void E2eTest::SwitchOffWithoutInput(int switches) {
    m_pApp->PostButtonCommand(kIdAutoPlay);
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", switches, kStepWaitMs));
    // The switch was handled between two steps (a step sends its input
    // without taking messages): nothing more comes, and what came before
    // has reached the game.
    ASSERT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
}

std::string E2eTest::Diagnostics() const {
    std::string text = "game log:\n" + (m_pSim ? m_pSim->Log() : std::string()) + "trace:\n";
    if (m_pApp) {
        for (const std::string& line : m_pApp->Trace()) {
            const std::string event = JsonField(line, "event");
            if (event == "action" || event == "autoplay" || event == "step" ||
                event == "play result") {
                text += line + "\n";
            }
        }
    }
    return text;
}

namespace {

// A place where the decoy is the window under the cursor, from its
// bottom-right corner (clear of the program and the game) inwards.
bool FreePlaceOn(const TestWindow& decoy, POINT& at) {
    constexpr int kStep = 40;
    RECT rc = {};
    GetWindowRect(decoy.Handle(), &rc);
    for (int y = rc.bottom - kStep / 2; y > rc.top; y -= kStep) {
        for (int x = rc.right - kStep / 2; x > rc.left; x -= kStep) {
            if (WindowFromPoint({x, y}) == decoy.Handle()) {
                at = {x, y};
                return true;
            }
        }
    }
    return false;
}

// The decoy's sentinel: a click of the test's own, after which its record
// must hold that click and nothing else, mouse or key.
void ExpectOnlyTheSentinel(TestWindow& decoy) {
    POINT at = {};
    ASSERT_TRUE(FreePlaceOn(decoy, at)) << "no place on the decoy is free to click";
    auto released = [&] {
        for (const ReceivedMessage& m : decoy.ButtonMessages()) {
            if (m.message == WM_LBUTTONUP) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(ClickAndWait({decoy.Handle(), at, Activation::Any}, released))
        << decoy.DescribeMouseMessages();
    RECT rc = {};
    GetWindowRect(decoy.Handle(), &rc);
    int presses = 0;
    bool others = false;
    for (const ReceivedMessage& m : decoy.ButtonMessages()) {
        // Absolute moves land within a pixel of their point.
        const bool here = std::abs(static_cast<short>(LOWORD(m.lParam)) - (at.x - rc.left)) <= 1 &&
                          std::abs(static_cast<short>(HIWORD(m.lParam)) - (at.y - rc.top)) <= 1;
        if (m.message == WM_LBUTTONDOWN && here) {
            ++presses;
        } else if (m.message != WM_MOUSEACTIVATE && !(m.message == WM_LBUTTONUP && here)) {
            others = true;
        }
    }
    EXPECT_FALSE(others) << decoy.DescribeMouseMessages();
    EXPECT_EQ(presses, 1) << decoy.DescribeMouseMessages();
    EXPECT_TRUE(decoy.KeyMessages().empty()) << decoy.KeyMessages().size() << " key messages";
    decoy.ClearMessages();
}

// Zoom resets the game logged while automatic play was on: between two of
// the game's answers to actions that the trace shows sent in the same run of
// automatic play (the game answers the actions in the order they were sent).
int ZoomResetsDuringPlay(const std::vector<std::string>& trace,
                         const std::vector<std::string>& log) {
    std::vector<int> runOfAction;
    int run = 0;
    for (const std::string& line : trace) {
        const std::string event = JsonField(line, "event");
        if (event == "autoplay" && JsonField(line, "on") == "true") {
            ++run;
        } else if (event == "action") {
            runOfAction.push_back(run);
        }
    }
    std::vector<size_t> answers;
    for (size_t i = 0; i < log.size(); ++i) {
        const std::string event = JsonField(log[i], "event");
        if (event == "move" || event == "button" || event == "stray_click") {
            answers.push_back(i);
        }
    }
    int resets = 0;
    for (size_t k = 0; k + 1 < answers.size() && k + 1 < runOfAction.size(); ++k) {
        if (runOfAction[k] != runOfAction[k + 1]) {
            continue;
        }
        for (size_t i = answers[k] + 1; i < answers[k + 1]; ++i) {
            resets += JsonField(log[i], "event") == "zoom_reset" ? 1 : 0;
        }
    }
    return resets;
}

}  // namespace

void E2eTest::ExpectNoInputOutsideTheGame() {
    EXPECT_TRUE(WaitForGameToTakeEveryAction()) << Diagnostics();
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "stray_click"), 0) << Diagnostics();
    EXPECT_EQ(CountEvents(log, "move", "accepted", "false"), 0) << Diagnostics();
    EXPECT_EQ(ZoomResetsDuringPlay(m_pApp->Trace(), log), 0) << Diagnostics();
    for (TestWindow* decoy : {m_pDecoy.get(), m_pSecondDecoy.get()}) {
        if (decoy == nullptr) {
            continue;
        }
        // Between two of the program's actions, so that the click crosses no drag.
        const std::vector<std::string> switches = AutoPlaySwitches(m_pApp->Trace());
        if (!switches.empty() && switches.back().rfind("on:", 0) == 0) {
            EXPECT_TRUE(WaitForNextAction(kStepWaitMs)) << Diagnostics();
        }
        ExpectOnlyTheSentinel(*decoy);
    }
}
