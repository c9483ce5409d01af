// The soak run's desktop: the simulated game at its home place with decoy
// windows all around it and one below everything, a pad where the soak
// holds the user's button, and Tallowin.exe playing it. The stage follows
// the game's log, the program's trace and the decoys as they grow, stamping
// each new line or message with the soak's own clock, and samples the
// program's resources.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/page_events.h"
#include "tests/support/tallowin_app.h"
#include "tests/support/recording_window.h"
#include "tools/soak/soak_tally.h"
#include "tests/support/sim_game.h"

namespace soak {

// Reads the complete lines a file gains, from where it stopped last time.
class LineFollower {
public:
    explicit LineFollower(std::string path) : m_strPath(std::move(path)) {}
    std::vector<std::string> NewLines();

private:
    std::string m_strPath;
    std::streamoff m_offset = 0;
    std::string m_strPartial;
};

struct StageOptions {
    uint64_t seed = 1;
    int speed = 1;
    // Where the game's logs and the program's trace are kept (path and the
    // start of the file names); nothing is kept when empty.
    std::string keepPrefix;
};

class SoakStage {
public:
    explicit SoakStage(const StageOptions& options);
    ~SoakStage();
    SoakStage(const SoakStage&) = delete;
    SoakStage& operator=(const SoakStage&) = delete;

    // Decoys, game, program, automatic play on and its first move; false with
    // the reason in error.
    bool Start(std::string& error);

    long long Now() const;
    // Takes in whatever the logs, the trace and the decoys gained, and checks
    // that the program still runs (a crash is counted and the program started
    // again) and that no mouse button stays down.
    void Poll();
    // Polls for ms.
    void Idle(DWORD ms);
    // Polls until done holds; its last answer.
    bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

    Tally& Counts() { return m_tally; }
    // Accepted moves so far, and when the soak saw the last one.
    int Moves() const { return m_tally.MovesPlayed(); }
    // Waits for the game to accept an action (a move or a click on one of
    // its buttons) at sinceMs or later; its time in atMs, and in screen the
    // screen a button was clicked on (-1 for a move).
    bool WaitForProgressSince(long long sinceMs, DWORD timeoutMs, long long& atMs,
                              int* screen = nullptr);
    // Waits for the program's next action in the game (right after one, the
    // next is at least a step away).
    bool WaitForNextAction(DWORD timeoutMs);

    bool AutoPlayOn() const { return m_bAutoPlay; }
    int AutoPlayOffCount() const { return m_nAutoPlayOff; }
    const std::string& LastOffCause() const { return m_strOffCause; }
    // As a user would: a click on "AutoPlay" once the program sees the game;
    // tried again until the trace shows it on.
    bool SwitchAutoPlayOn(DWORD timeoutMs);
    // The program's own game counter (pane 2), -1 before it shows one.
    int GamesCounted() const;

    HWND Game() const { return m_hGame; }
    const RECT& Home() const { return m_rcHome; }
    // The game window to rc (screen coordinates, right and bottom exclusive).
    void PlaceGame(const RECT& rc);
    // Closes the game as its user would and waits for its process to end.
    void CloseGame();
    bool StartGame();
    bool GameForeground() const { return GetForegroundWindow() == m_hGame; }
    // The screen the game starts on, and shows again after its page reloads.
    int FirstScreen() const;
    // Has the game's page do what a browser page does to it (scroll, another
    // tab, a notice, a reload, not answering): posted to its frame window, so
    // that the soak never waits on a page that does not answer.
    bool PostPageEvent(ksim::PageEvent event, int amount,
                       ksim::NoticePlace place = ksim::NoticePlace::BottomRight);
    // Waits for the game's log to say phase ("start", "end") of its page event
    // word ("scroll", "tab", ...) at sinceMs or later; when, in atMs.
    bool WaitForPageEvent(const char* word, const char* phase, long long sinceMs, DWORD timeoutMs,
                          long long& atMs);
    // While the game is told not to answer, a hang of the program is noted
    // with it: the program may have waited on the game.
    void SetGameFrozen(bool frozen) { m_bGameFrozen = frozen; }

    void ParkCursor();
    POINT PadCentre() const;
    // A window the soak puts up for a disturbance (over the game, or taking
    // the front); whatever input it receives counts as input outside the game.
    RecordingWindow* AddWindow(const std::string& name, const RecordingWindowOptions& options);
    void RemoveWindow(RecordingWindow* window);

    TallowinApp& App() { return *m_pApp; }
    DWORD ProgramProcessId() const { return m_pApp->ProcessId(); }
    ResourceSample Sample();
    int Crashes() const { return m_nCrashes; }
    int Hangs() const { return m_nHangs; }
    int ButtonLeftPressed() const { return m_nButtonStuck; }
    // The soak's own press: the button state and the pad's messages
    // are its own until EndOwnInput.
    void BeginOwnInput();
    void EndOwnInput();
    // Ends automatic play and checks the button one last time.
    void Finish();
    std::vector<std::string>& Notes() { return m_notes; }

private:
    struct Watched {
        std::string name;
        bool pad = false;
        std::unique_ptr<RecordingWindow> window;
        size_t seen = 0;
    };
    bool StartProgram();
    void KeepGameLog();
    void ReadGameLog();
    void ReadTrace();
    void ReadWindows();
    void ReadWindow(Watched& w);
    void CheckProgram();
    void CheckButton();
    RecordingWindow* AddWatched(const std::string& name, const RecordingWindowOptions& options, bool pad);

    StageOptions m_opt;
    DWORD m_dwStart;
    RECT m_rcHome = {};
    std::vector<Watched> m_windows;
    std::unique_ptr<SimGame> m_pSim;
    std::unique_ptr<LineFollower> m_pGameLog;
    HWND m_hGame = nullptr;
    int m_nGameStarts = 0;
    static constexpr long long kNoOffset = -1'000'000'000;
    long long m_gameClockOffset = kNoOffset;
    long long m_lastGameT = -1;
    bool m_bGameFrozen = false;
    std::unique_ptr<TallowinApp> m_pApp;
    std::unique_ptr<LineFollower> m_pTrace;
    Tally m_tally;
    bool m_bAutoPlay = false;
    int m_nAutoPlayOff = 0;
    std::string m_strOffCause;
    int m_nActions = 0;
    std::string m_strState;
    std::string m_strGames;
    int m_nCrashes = 0;
    int m_nHangs = 0;
    DWORD m_dwLastHangCheck = 0;
    int m_nButtonStuck = 0;
    bool m_bOwnInput = false;
    long long m_ownInputStart = 0;
    long long m_buttonDownSince = -1;
    bool m_bStuckCounted = false;
    std::vector<std::string> m_notes;
};

}  // namespace soak
