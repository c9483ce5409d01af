// The stage of every end-to-end test: the desktop lock, decoy windows behind
// everything on both monitors that record any input landing outside the
// game, the simulated
// game at a fixed place, and Tallowin.exe in a folder of its own. Tallowin's
// window opens at the screen's top-left corner, left of the game.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/program_settings.h"
#include "tests/e2e/tallowin_app.h"
#include "tests/e2e/test_window.h"
#include "tests/win/input/desktop_lock.h"
#include "tests/win/support/sim_game.h"

// Where the game's window stands: clear of Tallowin's window at (0, 0).
constexpr RECT kGameRect = {300, 0, 1400, 820};

// Play speed of the tests: the program's default, steps 1204 ms apart.
// Faster, on a loaded machine the game (a separate process that draws its
// whole page in software) lagged behind: its picture still showed a board
// that had ended, or it handled the pointer events of one action after the
// next had begun and moved the cursor back; the program then pressed where
// nothing was. A user's browser does not lag so.
constexpr int kTestPlaySpeed = 4;

// Pane 0 and pane 2 of the status line.
constexpr int kStatePane = 0;
constexpr int kGamesPane = 2;

// Generous bounds for waits that normally end within a second or two.
constexpr DWORD kStartWaitMs = 30000;
constexpr DWORD kStepWaitMs = 15000;

class E2eTest : public ::testing::Test {
protected:
    // The tests' pace and no hints unless a test asks for them.
    static ProgramSettings TestSettings();

    // The decoys: each monitor whole, below every other window.
    void StartDecoy();
    // korvane-sim at kGameRect with extra options; waits for its window.
    void StartGame(const std::string& options);
    // The same anywhere on the desktop, on either monitor.
    void StartGameAt(const RECT& place, const std::string& options);
    // Tallowin in a new folder of its own.
    void StartTallowin(const ProgramSettings& settings,
                       const NewAppFolder& folder = {});
    // Tallowin has found the game: pane 0 says "Monitoring game...".
    void WaitUntilMonitoring();
    // The cursor over Tallowin's board display, where nothing happens; the
    // decoy forgets what it saw while the stage was set up.
    void ParkCursor();

    std::vector<std::string> GameLog() const;
    bool WaitForGameLog(const std::function<bool(const std::vector<std::string>&)>& done,
                        DWORD timeoutMs) const;
    int AcceptedMoves() const;
    // Waits for Tallowin to finish one more action in the game than it had
    // when called: right after one, its next input is at least a step away.
    bool WaitForNextAction(DWORD timeoutMs) const;
    // Waits until the game has logged an answer (a move, a button or a
    // stray click) to every action the trace shows sent to it.
    bool WaitForGameToTakeEveryAction() const;
    // The sentinel of a check that something did not happen: waits for the
    // watch loop to tick `ticks` more times (a "monitor" line each, which
    // the settings' "Always hint" writes while automatic play is off). Timers
    // fire in the order they fall due, so whatever the program had armed to
    // happen before the last of them has had its turn.
    bool WaitForWatchTicks(int ticks) const;

    // Automatic play was switched on with its button: the cursor leaves the
    // button (at its centre) upwards before the first step.
    bool CursorLiftedOff(POINT button) const;
    // Automatic play off without input (a click now could cross one of its
    // drags), once the trace shows `switches` autoplay switches in all, and
    // the game has taken every action sent before.
    void SwitchOffWithoutInput(int switches = 2);

    // Nothing reached the decoys (no click, no key), and the game saw no
    // stray click, no refused move and no zoom reset while automatic play
    // was on. Each count ends with a sentinel that must come after whatever
    // the program sent: the game has answered every action in the trace, and
    // each decoy records a click of the test's own (sent once no drag of the
    // program is under way) with nothing before it; the decoys start afresh.
    void ExpectNoInputOutsideTheGame();
    // The game's log and the trace's steps and actions, for failure messages.
    std::string Diagnostics() const;

    DesktopLock m_lock;
    std::unique_ptr<TestWindow> m_pDecoy;
    std::unique_ptr<TestWindow> m_pSecondDecoy;  // on the second monitor, when there is one
    std::unique_ptr<SimGame> m_pSim;
    HWND m_hGame = nullptr;
    RECT m_rcGame = kGameRect;
    std::unique_ptr<TallowinApp> m_pApp;
};
