// The play controller's timers and steps. Each one-shot handler kills its own
// timer before anything that can pump messages (PlayMoves waits with the
// message queue running), so none re-enters itself; m_bStepReady keeps the
// steps and the play buttons from overlapping.
#include "app/play_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/status_text.h"
#include "app/timers.h"
#include "app/trace.h"
#include "engine/notation.h"
#include "state/board_text.h"

namespace {

const MoveCodes kStoredMove = {kCodeDragMove};

bool IsEndOfGame(const std::string& text) {
    return text.size() > kElementPlayAgain && text[kElementPlayAgain] == kElementShown;
}

std::string CodesJson(const MoveCodes& moves) {
    std::string out = "[";
    for (size_t i = 0; i < moves.size(); ++i) {
        out += (i ? ", " : "") + std::to_string(moves[i]);
    }
    return out + "]";
}

double MsBetween(Trace::Clock::time_point a, Trace::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string PointsJson(const MovePoints& points) {
    const MovePoint a = points.Get(0);
    const MovePoint b = points.Get(1);
    return "[[" + std::to_string(a.x) + ", " + std::to_string(a.y) + "], [" + std::to_string(b.x) +
           ", " + std::to_string(b.y) + "]]";
}

}  // namespace

const char* AutoPlaySwitchName(AutoPlaySwitch cause) {
    switch (cause) {
        case AutoPlaySwitch::Button:
            return "button";
        case AutoPlaySwitch::PlayHint:
            return "play hint";
        case AutoPlaySwitch::EndOfGame:
            return "end of game";
        case AutoPlaySwitch::NoWindow:
            return "no window";
        case AutoPlaySwitch::IdleGuard:
            return "idle guard";
        case AutoPlaySwitch::OneMove:
            return "one move";
        case AutoPlaySwitch::GaveUp:
            return "no move in time";
    }
    return "?";
}

void PlayController::Start() {
    m_bShowElapsed = false;
    m_bStepReady = true;
    m_tally.Begin(m_host.Now());
    m_host.SetTimer(TIMER_WATCH_GAME, kWatchGameMs);
    m_host.SetTimer(TIMER_ELAPSED_START, kElapsedStartMs);
}

unsigned PlayController::StepPeriod() const {
    return static_cast<unsigned>(m_settings.m_nPlaySpeed * kPlaySpeedUnitMs);
}

const char* PlayController::SearchName() const {
    return m_engine.IsLastSearchDeep() ? "deep" : "two-move";
}

PlayState PlayController::CurrentPlayState() const {
    return PlayState{m_bAutoPlay, PlaysAgain(), m_bPlayHintMode};
}

bool PlayController::OnTimer(int id) {
    switch (id) {
        case TIMER_WATCH_GAME:
            OnWatchGame();
            return true;
        case TIMER_AUTO_PLAY:
            OnAutoPlayTick();
            return true;
        case TIMER_PLAY_TIME:
            OnPlayTime();
            return true;
        case TIMER_ELAPSED:
            OnElapsed();
            return true;
        case TIMER_ELAPSED_START:
            m_host.KillTimer(TIMER_ELAPSED_START);
            m_bShowElapsed = true;
            return true;
        case TIMER_KEEP_FOREGROUND:
            OnKeepForeground();
            return true;
        case TIMER_HINT_RESULT:
            OnHintResult();
            return true;
        case TIMER_PLAY_RESULT:
            OnPlayResult();
            return true;
        default:
            return false;
    }
}

void PlayController::SetState(const char* text) {
    m_host.SetStatusText(kPaneState, text);
}

void PlayController::EndWaitStretch() {
    const std::uint32_t waited = m_wait.WaitedMs(m_host.GetTickCount());
    if (m_bAutoPlay && waited >= kWaitShownMs) {
        m_tally.Waited(m_wait.Cause(), waited);
    }
}

const char* PlayController::PlayingText() const {
    const char* waiting = m_wait.Text(m_host.GetTickCount());
    return waiting != nullptr ? waiting : kTextPlaying;
}

void PlayController::TraceStep(const char* event, const std::string& text, const MoveCodes& moves) {
    Trace& trace = m_trace;
    if (!trace.IsOn()) {
        return;
    }
    JsonLine line(event);
    line.Str("text", text).Raw("answer", CodesJson(moves));
    line.Bool("thinking", m_engine.IsThinking());
    line.Str("search", SearchName());
    trace.Write(line);
}

void PlayController::UpdateGameCounter(const std::string& text) {
    if (m_counter.CountFinishedGame(text, m_host.IsGameForeground())) {
        m_host.SetStatusText(kPaneGames, GamesText(m_counter.GamesPlayed()));
        EndWaitStretch();
        m_host.WriteRecord(m_tally.Finish(m_host.Now(), m_bAutoPlay));
    }
}

// The watch loop.
void PlayController::OnWatchGame() {
    m_host.KillTimer(TIMER_WATCH_GAME);
    if (!m_host.IsBugReportOpen()) {
        const bool known = m_host.IsGameAreaKnown() || m_host.FindGameArea(m_bAutoPlay);
        if (m_bAreaWasKnown && !known) {
            m_tally.AreaLost();
        }
        m_bAreaWasKnown = known;
        if (known) {
            MonitorGame();
        } else if (!m_host.HasGameWindow()) {
            SetState(kTextGameNotFound);
        } else if (!m_host.IsGameAreaKnown()) {
            SetState(m_host.IsZoomResetPending() ? kTextWaitingZoomReset : kTextSearchingArea);
        }
    }
    m_host.SetTimer(TIMER_WATCH_GAME, kWatchGameMs);
}

void PlayController::MonitorGame() {
    if (!m_bAutoPlay) {
        m_strMonitorText = ReadBoard();
        UpdateGameCounter(m_strMonitorText);
        m_host.DisplayBoardText(m_strMonitorText);
        if (m_settings.m_bAlwaysHint) {
            const MoveCodes moves = m_engine.FindMoves(m_strMonitorText, m_host.Board());
            TraceStep("monitor", m_strMonitorText, moves);
            m_host.DisplayMove(moves);
        }
    }
    if (m_engine.IsThinking()) {
        SetState(kTextThinking);
    } else if (m_bAutoPlay) {
        SetState(PlayingText());
    } else {
        SetState(kTextMonitoring);
    }
}

void PlayController::OnShowHint() {
    if (!m_host.IsGameAreaKnown() || m_bAutoPlay || !m_bStepReady) {
        return;
    }
    m_strHintText = ReadBoard();
    m_host.DisplayBoardText(m_strHintText);
    UpdateGameCounter(m_strHintText);
    const MoveCodes moves = m_engine.FindMoves(m_strHintText, m_host.Board());
    TraceStep("hint", m_strHintText, moves);
    if (m_engine.IsThinking()) {
        m_host.SetTimer(TIMER_HINT_RESULT, kEnginePollMs);
    } else {
        m_host.DisplayMove(moves);
    }
}

void PlayController::OnHintResult() {
    if (m_engine.IsThinking()) {
        return;
    }
    m_host.KillTimer(TIMER_HINT_RESULT);
    const std::string text = ReadBoard();
    if (m_engine.Points().IsMoveStored()) {
        Trace& trace = m_trace;
        if (trace.IsOn()) {
            trace.Write(JsonLine("hint result")
                            .Str("text", text)
                            .Raw("points", PointsJson(m_engine.Points()))
                            .Str("search", SearchName()));
        }
        m_host.DisplayBoardText(text);
        m_host.DisplayMove(kStoredMove);
    }
}

void PlayController::OnElapsed() {
    if (m_bShowElapsed) {
        m_host.SetStatusText(
            kPaneElapsed,
            ElapsedText(static_cast<std::int64_t>(m_host.Now() - m_timeAutoPlayStart)));
    }
}

// Automatic play.
void PlayController::OnAutoPlayTick() {
    m_host.KillTimer(TIMER_AUTO_PLAY);
    if (m_bStepReady) {
        m_stepStart = Trace::Clock::now();
        m_nStepPolls = 0;
        AutoPlayStep();
    }
    // Only a running automatic play goes off for want of a window: the step
    // above may just have switched it off (one move done, or given up), and a
    // switch now would turn it on again.
    if (m_bAutoPlay && !m_host.HasGameWindow()) {
        OnAutoPlay(AutoPlaySwitch::NoWindow);
    }
    IdleGuard();
    if (m_bAutoPlay && m_wait.LongWaitToTell(m_host.GetTickCount())) {
        m_host.TellPlayer(LongWaitNotice(m_wait.Cause(), m_counter.GamesPlayed()));
    }
    if (m_bAutoPlay) {
        m_host.SetTimer(TIMER_AUTO_PLAY, m_bStepReady ? m_nNextStepMs : StepPeriod());
    }
}

void PlayController::IdleGuard() {
    const std::uint32_t now = m_host.GetTickCount();
    if (!m_bIdleRefSet) {
        m_dwIdleRef = now;
        m_bIdleRefSet = true;
    }
    if (!(m_host.IsPrimaryButtonDown() && m_bAutoPlay)) {
        m_dwIdleRef = now;
        return;
    }
    const PixelPoint pt = m_host.GetCursorPos();
    const int dx = pt.x - m_ptIdleRef.x;
    const int dy = pt.y - m_ptIdleRef.y;
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (distance > kIdleGuardRadius) {
        m_ptIdleRef = pt;
        m_dwIdleRef = now;
    }
    if (now - m_dwIdleRef >= kIdleGuardMs && !m_host.IsCursorOnAutoPlayButton()) {
        OnAutoPlay(AutoPlaySwitch::IdleGuard);
    }
}

void PlayController::OnPlayTime() {
    m_host.KillTimer(TIMER_PLAY_TIME);
    m_bPlayTimeOver = true;
    Trace& trace = m_trace;
    if (trace.IsOn()) {
        trace.Write(JsonLine("play time over"));
    }
}

void PlayController::OnKeepForeground() {
    m_host.KillTimer(TIMER_KEEP_FOREGROUND);
    if (!m_host.IsGameForeground() && !m_host.IsPrimaryButtonDown()) {
        if (!m_bForegroundGrace) {
            m_bForegroundGrace = true;
            m_host.SetTimer(TIMER_KEEP_FOREGROUND, kForegroundGraceMs);
            return;
        }
        Trace& trace = m_trace;
        if (trace.IsOn()) {
            trace.Write(JsonLine("activate game"));
        }
        m_tally.BroughtToFront();
        m_host.ActivateGameWindow();
        m_bForegroundGrace = false;
    }
    m_host.SetTimer(TIMER_KEEP_FOREGROUND, kKeepForegroundMs);
}

void PlayController::OnPlayResult() {
    ++m_nStepPolls;
    if (m_engine.IsThinking()) {
        return;
    }
    m_host.KillTimer(TIMER_PLAY_RESULT);
    const auto readStart = Trace::Clock::now();
    // Re-locates the game area before the move is played. A screen that
    // changed while the engine thought (the game ended, a box opened) no
    // longer holds the board the move was chosen for: dragging there would
    // press on whatever shows now. The next step reads the new screen.
    const std::string text = ReadBoard();
    const std::string signature = ReadSignature(text, m_host.Board());
    if (m_engine.Points().IsMoveStored() && signature != m_strStepSignature) {
        Trace& trace = m_trace;
        if (trace.IsOn()) {
            trace.Write(JsonLine("play result").Str("skipped", "screen changed").Str("text", text));
        }
        m_wait.Note(WaitCause::Moving);
    } else if (m_engine.Points().IsMoveStored() && GameNotAnswering(text)) {
        // The step after reads the screen again and searches anew.
        m_nNextStepMs = StepPeriod();
    } else if (m_engine.Points().IsMoveStored()) {
        Trace& trace = m_trace;
        if (trace.IsOn()) {
            const auto now = Trace::Clock::now();
            JsonLine line("play result");
            line.Raw("points", PointsJson(m_engine.Points())).Bool("autoPlay", m_bAutoPlay);
            line.Str("search", SearchName());
            // What the step spent so far, for the measurement of its overhead.
            line.Ms("stepT", trace.SinceMs(m_stepStart)).Int("polls", m_nStepPolls);
            line.Ms("pollMs", MsBetween(m_pollStart, readStart));
            line.Ms("readMs", m_dStepReadMs + MsBetween(readStart, now));
            trace.Write(line);
        }
        if (m_bAutoPlay) {
            const int presses = m_host.PressesSent();
            m_host.PlayMoves(kStoredMove, CurrentPlayState());
            ActedIfPressed(presses, signature, kStoredMove);
        }
        if (m_bPlayHintMode) {
            OnAutoPlay(AutoPlaySwitch::OneMove);
        }
    } else if (!m_host.Board().empty()) {
        // The search found nothing the driver would play: every move touches
        // a cell read as no crystal (something lies over the board), or none is legal.
        int covered = 0;
        for (const crystals& cell : m_host.Board()) {
            covered += cell.HasCrystal() ? 0 : 1;
        }
        m_wait.Note(covered > 0 ? WaitCause::Covered : WaitCause::NoMove);
        if (m_trace.IsOn()) {
            m_trace.Write(JsonLine("play result")
                              .Str("skipped", "no playable move")
                              .Int("cellsReadAsNone", covered)
                              .Str("text", text));
        }
    } else {
        m_wait.Note(WaitCause::NoMove);
    }
    m_bStepReady = true;
    if (m_bAutoPlay) {
        m_host.SetTimer(TIMER_AUTO_PLAY, m_nNextStepMs);
    }
}

void PlayController::AutoPlayStep() {
    m_nNextStepMs = StepPeriod();
    const auto readStart = Trace::Clock::now();
    m_strStepText = ReadBoard();
    m_dStepReadMs = MsBetween(readStart, Trace::Clock::now());
    UpdateGameCounter(m_strStepText);
    m_host.DisplayBoardText(m_strStepText);
    if (!PlaysAgain() && IsEndOfGame(m_strStepText)) {
        TraceStep("step", m_strStepText, {});
        OnAutoPlay(AutoPlaySwitch::EndOfGame);
        return;
    }
    m_strStepSignature = ReadSignature(m_strStepText, m_host.Board());
    // On the board screen a read without crystals saw the board move since the
    // read before (or looked at it first): it never settles as such.
    const CellList& board = m_host.Board();
    const bool boardMoving = m_host.IsBoardScreen() && board.empty();
    const std::uint32_t confirmMs =
        boardMoving ? std::numeric_limits<std::uint32_t>::max() : SettleConfirmMs(board);
    if (!ScreenSettled(m_strStepText, m_strStepSignature, confirmMs)) {
        // Read again soon; a screen that has kept moving for long is watched
        // at the step period, not chased.
        if (!m_settle.Stalled()) {
            m_nNextStepMs = std::min(StepPeriod(), kSettleReadMs);
        }
        m_wait.Note(WaitCause::Moving);
        if (m_bPlayHintMode) {
            PlayHintFoundNothing();
        }
        return;
    }
    // The step period is the least time from the end of one action to the
    // start of the next: a screen that settled sooner waits for it.
    std::uint32_t sinceAction = 0;
    if (m_settle.SinceAction(m_host.GetTickCount(), sinceAction) && sinceAction < StepPeriod()) {
        m_nNextStepMs = StepPeriod() - sinceAction;
        return;
    }
    if (GameNotAnswering(m_strStepText)) {
        if (m_bPlayHintMode) {
            PlayHintFoundNothing();
        }
        return;
    }
    m_bStepReady = false;
    const MoveCodes moves = m_engine.FindMoves(m_strStepText, m_host.Board());
    TraceStep("step", m_strStepText, moves);
    if (m_engine.IsThinking()) {
        m_pollStart = Trace::Clock::now();
        m_host.SetTimer(TIMER_PLAY_RESULT, kEnginePollMs);
        return;
    }
    const int presses = m_host.PressesSent();
    m_host.PlayMoves(moves, CurrentPlayState());
    m_bStepReady = true;
    ActedIfPressed(presses, m_strStepSignature, moves);
    if (m_bPlayHintMode) {
        if (!moves.empty()) {
            OnAutoPlay(AutoPlaySwitch::OneMove);
        } else {
            PlayHintFoundNothing();
        }
    }
}

bool PlayController::ScreenSettled(const std::string& text, const std::string& signature,
                                   std::uint32_t confirmMs) {
    const bool wasStalled = m_settle.Stalled();
    const SettleVerdict verdict = m_settle.Read(signature, m_host.GetTickCount(), confirmMs);
    if (verdict == SettleVerdict::Settled) {
        return true;
    }
    Trace& trace = m_trace;
    if (trace.IsOn()) {
        trace.Write(JsonLine("settle").Str("text", text).Str("wait", SettleVerdictName(verdict)));
        // Once for each stretch without a settled screen.
        if (m_settle.Stalled() && !wasStalled) {
            trace.Write(JsonLine("settle")
                            .Str("text", text)
                            .Str("wait", "never settles")
                            .Int("waitedMs", m_settle.WaitedMs()));
        }
    }
    return false;
}

bool PlayController::ActedIfPressed(int pressesBefore, const std::string& signature,
                                    const MoveCodes& moves) {
    // Nothing pressed (the fence refused, the game was not in front, the
    // user held the button): the game has nothing to answer, and the same
    // screen may be acted on at the next settled read.
    if (m_host.PressesSent() == pressesBefore) {
        if (moves.empty()) {
            m_wait.Note(WaitCause::NoMove);
        } else if (!m_host.IsGameForeground()) {
            m_wait.Note(WaitCause::NotInFront);
        } else if (!m_host.IsPrimaryButtonDown()) {
            m_wait.Note(WaitCause::Covered);
        }
        if (!moves.empty()) {
            m_tally.Refused();
        }
        return false;
    }
    EndWaitStretch();
    if (std::find(moves.begin(), moves.end(), kCodeDragMove) != moves.end()) {
        m_tally.Moved(m_engine.MoveScore());
    }
    m_wait.Acted(m_host.GetTickCount());
    if (m_bAutoPlay) {
        SetState(kTextPlaying);
    }
    m_settle.Acted(signature, m_host.GetTickCount());
    // Its answer is read from early enough that a screen which stands still
    // from the start is confirmed as the step period ends.
    m_nNextStepMs =
        std::max(kSettleReadMs, StepPeriod() - std::min(StepPeriod(), kSettleConfirmMs));
    return true;
}

bool PlayController::GameNotAnswering(const std::string& text) {
    if (m_host.IsGameAnswering()) {
        return false;
    }
    m_nNextStepMs = StepPeriod();
    m_wait.Note(WaitCause::NotAnswering);
    if (m_trace.IsOn()) {
        m_trace.Write(JsonLine("settle").Str("text", text).Str("wait", "game not answering"));
    }
    return true;
}

void PlayController::PlayHintFoundNothing() {
    if (m_host.GetTickCount() - m_dwPlayHintTick >= kPlayHintGiveUpMs) {
        OnAutoPlay(AutoPlaySwitch::GaveUp);
    }
}

void PlayController::OnAutoPlay(AutoPlaySwitch cause) {
    if (!m_bAutoPlay && !m_host.FindGameArea(m_bAutoPlay)) {
        Trace& trace = m_trace;
        if (trace.IsOn()) {
            trace.Write(JsonLine("autoplay refused")
                            .Str("cause", AutoPlaySwitchName(cause))
                            .Str("why", "no game area"));
        }
        return;
    }
    if (m_bAutoPlay) {
        EndWaitStretch();
    }
    m_bAutoPlay = !m_bAutoPlay;
    RecordLine line;
    line.kind = m_bAutoPlay ? "on" : "off";
    line.start = line.end = m_host.Now();
    line.cause = AutoPlaySwitchName(cause);
    m_host.WriteRecord(line);
    Trace& trace = m_trace;
    if (trace.IsOn()) {
        trace.Write(
            JsonLine("autoplay").Bool("on", m_bAutoPlay).Str("cause", AutoPlaySwitchName(cause)));
    }
    if (m_bAutoPlay) {
        m_settle.Reset();
        m_wait.Start(m_host.GetTickCount());
        m_nNextStepMs = StepPeriod();
        if (!m_bPlayHintMode) {
            const PixelPoint pt = m_host.GetCursorPos();
            m_host.SetCursorPos({pt.x, pt.y - kCursorLiftOnAutoPlay});
        }
        m_host.SetTimer(TIMER_AUTO_PLAY, kFirstAutoPlayStepMs);
        StartPlayTimeLimit();
        m_timeAutoPlayStart = m_host.Now();
        m_host.SetTimer(TIMER_ELAPSED, kElapsedMs);
    } else {
        TellIfStoppedByItself(cause);
        m_bPlayHintMode = false;
        m_host.KillTimer(TIMER_AUTO_PLAY);
        m_host.KillTimer(TIMER_PLAY_TIME);
        m_host.KillTimer(TIMER_ELAPSED);
    }
    // A limit plays game after game until it runs out, and every switch
    // starts it anew. Only the list's limits count: a negative index from a
    // hand-edited file sets none.
    if (PlayTimeLimitMs(m_settings.m_nPlayTime) > 0) {
        m_bPlayTimeOver = false;
    }
    if (m_bAutoPlay) {
        if (!m_host.IsGameForeground()) {
            m_host.ActivateGameWindow();
        }
        m_host.SetTimer(TIMER_KEEP_FOREGROUND, kKeepForegroundMs);
    } else {
        m_host.KillTimer(TIMER_KEEP_FOREGROUND);
    }
    m_host.ShowAutoPlayState(m_bAutoPlay);
}

void PlayController::TellIfStoppedByItself(AutoPlaySwitch cause) {
    // The other switches are the player's own (a click, a held button), and
    // a Play Hint is one move the player just asked for.
    const char* why = nullptr;
    if (m_bPlayHintMode) {
        return;
    }
    if (cause == AutoPlaySwitch::EndOfGame) {
        why = m_bPlayTimeOver ? "the play time is over" : "the last game ended";
    } else if (cause == AutoPlaySwitch::NoWindow) {
        why = "the game's window is gone";
    }
    if (why != nullptr) {
        m_host.TellPlayer(std::string("Automatic play stopped: ") + why +
                          ". Games: " + std::to_string(m_counter.GamesPlayed()));
    }
}

void PlayController::OnPlayHint() {
    if (!m_host.IsGameAreaKnown() || m_bAutoPlay || !m_bStepReady) {
        return;
    }
    m_dwPlayHintTick = m_host.GetTickCount();
    m_bPlayHintMode = true;
    OnAutoPlay(AutoPlaySwitch::PlayHint);
    // Refused (no game area just now): nothing of this click may outlive it,
    // or the next AutoPlay would run as a one-move Play Hint that has already
    // timed out.
    if (!m_bAutoPlay) {
        m_bPlayHintMode = false;
    }
}

void PlayController::StartPlayTimeLimit() {
    const int index = m_settings.m_nPlayTime;
    if (index == kPlayTimeNeverStop) {
        m_host.KillTimer(TIMER_PLAY_TIME);
        return;
    }
    const long long ms = PlayTimeLimitMs(index);
    if (ms > 0) {
        m_host.SetTimer(TIMER_PLAY_TIME, static_cast<unsigned>(ms));
    }
}
