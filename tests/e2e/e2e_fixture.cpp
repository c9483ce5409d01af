// The end-to-end tests' stage.
#include "tests/e2e/e2e_fixture.h"

#include "app/play_controller.h"
#include "app/timers.h"
#include "tests/win/support/desktop.h"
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
    if (m_pDecoy) {
        m_pDecoy->ClearMessages();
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
    // A step already under way ends.
    Sleep(500);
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

void E2eTest::ExpectNoInputOutsideTheGame() const {
    if (m_pDecoy) {
        EXPECT_TRUE(m_pDecoy->ButtonMessages().empty()) << m_pDecoy->DescribeMouseMessages();
    }
    const std::vector<std::string> log = GameLog();
    EXPECT_EQ(CountEvents(log, "stray_click"), 0) << Diagnostics();
    EXPECT_EQ(CountEvents(log, "move", "accepted", "false"), 0) << Diagnostics();
}
