// The play controller: the timer-driven state machine of the main window. The
// watch loop finds the game and, while the user only watches, reads the board,
// counts games and keeps a hint on the display; automatic play is a chain of
// one-shot steps that read, ask the engine and play, with the play-time limit,
// the keep-in-front timer and the idle guard beside it. Everything runs on the
// user-interface thread; the engine's search runs on its own thread and is
// waited for with 20 ms polls. The world is reached through ControllerHost.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "app/controller_host.h"
#include "app/game_counter.h"
#include "app/game_tally.h"
#include "app/play_wait.h"
#include "app/screen_settle.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "state/program_settings.h"

// Why automatic play was switched, for the trace.
enum class AutoPlaySwitch { Button, PlayHint, EndOfGame, NoWindow, IdleGuard, OneMove, GaveUp };
const char* AutoPlaySwitchName(AutoPlaySwitch cause);

// Holding the primary button this long within this many pixels stops automatic play.
constexpr std::uint32_t kIdleGuardMs = 3000;
constexpr float kIdleGuardRadius = 15.0f;
// "Play Hint" gives up this long after the click when no move comes.
constexpr std::uint32_t kPlayHintGiveUpMs = 3000;
// Switching automatic play on moves the cursor this far up, off the button.
constexpr int kCursorLiftOnAutoPlay = 25;

class PlayController {
public:
    // settings is the saved record, read as it stands at each use; trace is
    // the program's diagnostics trace.
    PlayController(ControllerHost& host, Engine& engine, const ProgramSettings& settings,
                   Trace& trace)
        : m_host(host), m_engine(engine), m_settings(settings), m_trace(trace) {}

    // Start-up: the step is ready, the elapsed time hidden, and the watch
    // loop and the elapsed-time delay armed.
    void Start();

    // A timer of the main window fired. False for an id that is not the
    // controller's (the window handles it, or passes it on).
    bool OnTimer(int id);

    void MonitorGame();
    void OnShowHint();
    void AutoPlayStep();
    void OnAutoPlay(AutoPlaySwitch cause = AutoPlaySwitch::Button);
    void OnPlayHint();
    void StartPlayTimeLimit();

    bool IsStepReady() const { return m_bStepReady; }
    bool IsElapsedShown() const { return m_bShowElapsed; }
    bool IsAutoPlay() const { return m_bAutoPlay; }
    bool IsPlayHintMode() const { return m_bPlayHintMode; }
    // Whether a game that ends under automatic play is followed by another:
    // the setting, unless the play-time limit ran out since automatic play
    // was last switched.
    bool PlaysAgain() const { return m_settings.m_bAlwaysPlayAgain && !m_bPlayTimeOver; }
    int GamesPlayed() const { return m_counter.GamesPlayed(); }

private:
    void OnWatchGame();
    void OnAutoPlayTick();
    void OnPlayTime();
    void OnKeepForeground();
    void OnElapsed();
    void OnHintResult();
    void OnPlayResult();
    void IdleGuard();
    // Whether the step may act on the screen it read (its text and signature)
    // once it has read the same for confirmMs; traces why not, with the text.
    bool ScreenSettled(const std::string& text, const std::string& signature,
                       std::uint32_t confirmMs);
    // The play just made from the read `signature` is an action for the
    // settle rule only if a press reached the game; then the next step reads
    // its answer soon. True when it was one.
    // Otherwise notes why nothing was pressed of the moves played.
    bool ActedIfPressed(int pressesBefore, const std::string& signature, const MoveCodes& moves);
    // The game takes no messages just now: whatever it would be sent would
    // wait in its queue, and be played once more if sent again. Traced; the
    // step reads again at the step period.
    bool GameNotAnswering(const std::string& text);
    // "Play Hint" found no move: it gives up 3 s after its click.
    void PlayHintFoundNothing();
    // Automatic play went off without the player (the end of the last game,
    // the play time, the window gone): tells a player who may be away.
    void TellIfStoppedByItself(AutoPlaySwitch cause);
    void UpdateGameCounter(const std::string& text);
    void SetState(const char* text);
    // "Playing...", or why play has waited long (PlayWait).
    const char* PlayingText() const;
    // A stretch without an action ends (an action, a game's end, a stop):
    // one of 10 s and more counts as time spent waiting.
    void EndWaitStretch();
    void TraceStep(const char* event, const std::string& text, const MoveCodes& moves);
    unsigned StepPeriod() const;
    PlayState CurrentPlayState() const;
    // Which search chose the move, for the trace.
    const char* SearchName() const;
    std::string ReadBoard() { return m_host.ReadBoard(m_bAutoPlay); }

    ControllerHost& m_host;
    Engine& m_engine;
    const ProgramSettings& m_settings;
    Trace& m_trace;

    bool m_bAutoPlay = false;
    // Automatic play was started by Play Hint and ends after one move.
    bool m_bPlayHintMode = false;
    // GetTickCount() at the last accepted "Play Hint" click.
    std::uint32_t m_dwPlayHintTick = 0;
    // The play-time limit ran out: no new game after this one.
    bool m_bPlayTimeOver = false;
    GameCounter m_counter;

    bool m_bShowElapsed = false;
    bool m_bStepReady = true;
    std::time_t m_timeAutoPlayStart = 0;

    // Board texts of the watch loop, "Show Hint" and the automatic-play step.
    std::string m_strMonitorText;
    std::string m_strHintText;
    std::string m_strStepText;
    // The step's text with the board it read: what a move is chosen for.
    std::string m_strStepSignature;

    // Idle guard: where and when the cursor last moved more than the radius.
    PixelPoint m_ptIdleRef{0, 0};
    std::uint32_t m_dwIdleRef = 0;
    bool m_bIdleRefSet = false;
    // The running step, for the trace: when its timer fired, how long its
    // first read took and how many 20 ms polls it has waited.
    Trace::Clock::time_point m_stepStart;
    Trace::Clock::time_point m_pollStart;
    double m_dStepReadMs = 0;
    int m_nStepPolls = 0;
    // Whether the screen a step read may be acted on, and when the next step
    // comes: soon while the screen settles, at the step period otherwise.
    ScreenSettle m_settle;
    // How long nothing reached the game, and why, for the status line.
    PlayWait m_wait;
    // The game under way, for the night's record.
    GameTally m_tally;
    bool m_bAreaWasKnown = false;
    unsigned m_nNextStepMs = 0;
    // TIMER_KEEP_FOREGROUND has granted its grace period.
    bool m_bForegroundGrace = false;
};
