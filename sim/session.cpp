// The simulated game's flow, input and log.
#include "sim/session.h"

#include <algorithm>
#include <cmath>

#include "sim/notation.h"

namespace ksim {

uint32_t StepDuration(Step::Kind kind) {
    switch (kind) {
        case Step::kRotate:
            return 160;
        case Step::kMerge:
            return 130;
        case Step::kExplode:
            return 180;
        case Step::kFall:
            return 170;
    }
    return 150;
}

Session::Session(const Options& options, uint32_t nowMs)
    : m_opt(options), m_game(options.seed, options.moves), m_now(nowMs), m_log(nowMs) {
    m_page.SetZoom(options.zoom);
    BeginFlow(nowMs);
}

void Session::BeginFlow(uint32_t nowMs) {
    // The screens before the first game: the welcome and lobby screens, or
    // the rest of the between-games flow when starting inside it.
    int s = m_opt.start;
    if (s == 1) {
        m_pending = {1, 2};
    } else if (s == 2) {
        m_pending = {2};
    } else if (s == 3) {
        m_pending = {3};
    } else if (s != kBoardScreen) {
        bool seen = false;
        for (int f : m_opt.flow) {
            seen |= f == s;
            if (seen) {
                m_pending.push_back(f);
            }
        }
        if (!seen) {
            m_pending = {s};
        }
    }
    if (m_pending.empty()) {
        StartGame(nowMs);
    } else {
        int first = m_pending.front();
        m_pending.pop_front();
        Show(first, nowMs);
    }
}

void Session::Show(int screen, uint32_t nowMs) {
    m_screen = screen;
    m_hover = 0;
    Log(nowMs, "\"event\": \"screen\", \"screen\": " + std::to_string(screen));
}

void Session::StartGame(uint32_t nowMs) {
    if (m_screen != 0 || m_games > 0) {
        m_game.NewGame();
    }
    m_gameStart = nowMs;
    m_bonus = false;
    m_steps.clear();
    Show(kBoardScreen, nowMs);
    Log(nowMs, "\"event\": \"game_start\", \"game\": " + std::to_string(m_games + 1) +
                   ", \"board\": " + Quote(FormatGrid(m_game.Board())));
}

void Session::EndGame(uint32_t nowMs, const char* why) {
    Log(nowMs, "\"event\": \"game_end\", \"points\": " + std::to_string(m_game.Points()) +
                   ", \"moves\": " + std::to_string(m_game.MovesMade()) +
                   ", \"why\": " + Quote(why));
    ++m_games;
    m_bonus = false;
    m_pending.assign(m_opt.flow.begin(), m_opt.flow.end());
    if (m_pending.empty()) {
        StartGame(nowMs);
        return;
    }
    int first = m_pending.front();
    m_pending.pop_front();
    Show(first, nowMs);
}

void Session::NextAfter(int /*screen*/, uint32_t nowMs) {
    if (m_pending.empty()) {
        StartGame(nowMs);
        return;
    }
    int next = m_pending.front();
    m_pending.pop_front();
    Show(next, nowMs);
}

void Session::Tick(uint32_t nowMs) {
    m_now = nowMs;
    if (m_page.Tick(nowMs, m_log)) {
        BeginFlow(nowMs);
    }
    if (m_page.Reloading()) {
        return;  // no game under way until the page is back
    }
    while (!m_steps.empty() && nowMs - m_stepStart >= StepDuration(m_steps.front().kind)) {
        m_stepStart += StepDuration(m_steps.front().kind);
        m_steps.pop_front();
        if (m_steps.empty()) {
            m_stepStart = nowMs;
            // The frame drawn now shows the board still: what a player (or a
            // reader of the screen) can first act on.
            Log(nowMs, "\"event\": \"rest\"");
        }
    }
    if (m_screen != kBoardScreen || !m_steps.empty()) {
        return;
    }
    bool outOfMoves = m_game.Over();
    bool outOfTime = m_opt.timeLimit > 0 &&
                     nowMs - m_gameStart >= static_cast<uint32_t>(m_opt.timeLimit) * 1000u;
    if (outOfMoves || outOfTime) {
        EndGame(nowMs, outOfMoves ? "moves" : "time");
    }
}

int Session::ButtonAt(Point p) const {
    if (m_screen == kBoardScreen) {
        if (m_bonus && kBonusBox.hit.Contains(p.x, p.y)) {
            return kBonusBox.element;
        }
        return kExitButton.hit.Contains(p.x, p.y) ? kExitButton.element : 0;
    }
    for (const ButtonPlace& b : LayoutOf(m_screen).buttons) {
        if (b.hit.Contains(p.x, p.y)) {
            return b.element;
        }
    }
    return 0;
}

int Session::CellAt(Point p) const {
    if (m_screen != kBoardScreen) {
        return -1;
    }
    for (int c = 0; c < kCells; ++c) {
        if (CellBox(c).Contains(p.x, p.y)) {
            return c;
        }
    }
    return -1;
}

const char* Session::NotTheGame(Point stage) const {
    if (m_page.Shown() != PageShown::Game) {
        return "other page";
    }
    return m_page.OnNotice(stage) ? "notice" : nullptr;
}

void Session::LogStray(Point window, const char* on, bool queued, uint32_t nowMs, bool inFlight) {
    Log(nowMs, "\"event\": \"stray_click\", \"at\": " + PointJson(window) +
                   ", \"screen\": " + std::to_string(m_screen) +
                   (on ? ", \"on\": " + Quote(on) : "") + (queued ? ", \"queued\": true" : "") +
                   (inFlight ? ", \"in_flight\": true" : ""));
}

void Session::MouseMove(Point stage) {
    m_hover = NotTheGame(stage) ? 0 : ButtonAt(stage);
    if (m_down && m_downButton != 0 && m_hover != m_downButton) {
        m_hover = 0;
    }
}

void Session::MouseDown(Point stage, Point window, uint32_t nowMs, uint32_t sentMs) {
    Tick(nowMs);
    const bool queued = m_page.SentWhileFrozen(sentMs);
    if (const char* on = NotTheGame(stage)) {
        LetGo();
        const bool notice = std::string(on) == "notice";
        LogStray(window, on, queued, nowMs, m_page.SentBeforeItCame(notice, sentMs));
        return;
    }
    m_down = true;
    m_downMs = nowMs;
    m_downQueued = queued;
    m_downAt = stage;
    m_downButton = ButtonAt(stage);
    m_downCell = -1;
    m_hover = m_downButton;
    if (m_downButton != 0) {
        return;
    }
    int cell = CellAt(stage);
    bool onCross = cell >= 0 && (cell / kSide == kMiddle || cell % kSide == kMiddle);
    if (onCross) {
        m_downCell = cell;
        return;
    }
    LogStray(window, nullptr, queued, nowMs);
}

void Session::StrayClick(Point window, uint32_t nowMs, uint32_t sentMs) {
    Tick(nowMs);
    m_down = false;
    LogStray(window, nullptr, m_page.SentWhileFrozen(sentMs), nowMs);
}

void Session::MouseUp(Point stage, Point /*window*/, uint32_t nowMs, uint32_t sentMs) {
    Tick(nowMs);
    if (!m_down) {
        return;
    }
    m_down = false;
    // An action counts as sent to a stopped page when either half of it was.
    const bool queued = m_downQueued || m_page.SentWhileFrozen(sentMs);
    if (m_downButton != 0) {
        int element = m_downButton;
        m_downButton = 0;
        if (ButtonAt(stage) == element) {
            Press(element, queued, nowMs);
        }
        m_hover = ButtonAt(stage);
        return;
    }
    if (m_downCell < 0) {
        return;
    }
    int from = m_downCell;
    m_downCell = -1;
    int dx =
        static_cast<int>(std::lround((stage.x - m_downAt.x) / static_cast<double>(kCellPitch)));
    int dy =
        static_cast<int>(std::lround((stage.y - m_downAt.y) / static_cast<double>(kCellPitch)));
    DragVerdict v = JudgeDrag(from, dx, dy);
    int to = v.accepted ? v.move.to : CellAt(stage);
    if (v.accepted && m_bonus) {
        v.accepted = false;
        v.reason = "bonus box open";
    } else if (v.accepted && !m_steps.empty()) {
        v.accepted = false;
        v.reason = "board moving";
    } else if (v.accepted && m_game.Over()) {
        v.accepted = false;
        v.reason = "game over";
    }
    std::string body = "\"event\": \"move\", \"from\": " + std::to_string(from) +
                       ", \"to\": " + std::to_string(to) +
                       ", \"accepted\": " + (v.accepted ? "true" : "false");
    // When the press that began the drag came, on the log's clock.
    const std::string down = ", \"down\": " + std::to_string(m_log.Clock(m_downMs)) +
                             (queued ? ", \"queued\": true" : "");
    if (!v.accepted) {
        Log(nowMs, body + ", \"reason\": " + Quote(v.reason) + down);
        return;
    }
    MoveResult r = m_game.Play(v.move);
    Log(nowMs, body + ", \"points\": " + std::to_string(r.points) +
                   ", \"board\": " + Quote(FormatGrid(m_game.Board())) + down);
    m_steps.assign(r.steps.begin(), r.steps.end());
    m_stepStart = nowMs;
    if (m_steps.empty()) {
        Log(nowMs, "\"event\": \"rest\"");
    }
    if (m_opt.bonusAfter > 0 && m_games % 2 == 0 && m_game.MovesMade() == m_opt.bonusAfter &&
        kBonusBox.hit.right < m_page.View().VisibleStageWidth()) {
        m_bonus = true;
    }
}

void Session::Press(int element, bool queued, uint32_t nowMs) {
    Log(nowMs, "\"event\": \"button\", \"element\": " + std::to_string(element) + ", \"screen\": " +
                   std::to_string(m_screen) + (queued ? ", \"queued\": true" : ""));
    if (m_screen == kBoardScreen) {
        if (element == kBonusBox.element) {
            m_bonus = false;
        } else if (element == kExitButton.element) {
            // Leaving a game counts it as ended; the exit screen leads to the next game.
            Log(nowMs, "\"event\": \"game_end\", \"points\": " + std::to_string(m_game.Points()) +
                           ", \"moves\": " + std::to_string(m_game.MovesMade()) +
                           ", \"why\": \"exit\"");
            ++m_games;
            m_steps.clear();
            m_bonus = false;
            m_pending.clear();
            Show(3, nowMs);
        }
        return;
    }
    NextAfter(m_screen, nowMs);
}

void Session::ZoomReset(uint32_t nowMs) {
    Log(nowMs, "\"event\": \"zoom_reset\", \"from\": " + std::to_string(Zoom()));
    m_page.SetZoom(100);
}

void Session::ZoomBy(int delta, uint32_t nowMs) {
    m_page.SetZoom(std::clamp(Zoom() + delta, 25, 500));
    Log(nowMs, "\"event\": \"zoom\", \"zoom\": " + std::to_string(Zoom()));
}

void Session::Resized(int width, int height, uint32_t nowMs) {
    Log(nowMs, "\"event\": \"resize\", \"width\": " + std::to_string(width) +
                   ", \"height\": " + std::to_string(height));
}

void Session::Exit(uint32_t nowMs) {
    Log(nowMs, "\"event\": \"exit\", \"points\": " + std::to_string(m_game.Points()) +
                   ", \"games\": " + std::to_string(m_games));
}

void Session::Scroll(int by, uint32_t nowMs) {
    Tick(nowMs);
    m_page.Scroll(by, nowMs, m_log);
}

void Session::ShowOtherTab(int ms, uint32_t nowMs) {
    Tick(nowMs);
    // A tab in front takes the mouse with it.
    LetGo();
    m_page.ShowOtherTab(ms, nowMs, m_log);
}

bool Session::ShowNotice(int ms, int place, uint32_t nowMs) {
    if (place < 0 || place > static_cast<int>(NoticePlace::Board)) {
        return false;
    }
    Tick(nowMs);
    m_page.ShowNotice(ms, static_cast<NoticePlace>(place), nowMs, m_log);
    return true;
}

void Session::Reload(int ms, uint32_t nowMs) {
    Tick(nowMs);
    const bool playing = !m_page.Reloading() && m_screen == kBoardScreen;
    m_page.BeginReload(ms, playing ? m_game.Points() : 0, nowMs, m_log);
    // The page and the game under way are gone; the game is not finished, so no game_end.
    m_steps.clear();
    m_pending.clear();
    m_bonus = false;
    LetGo();
}

void Session::LetGo() {
    m_down = false;
    m_downButton = 0;
    m_downCell = -1;
    m_hover = 0;
}

uint32_t Session::FreezeBegins(int ms, uint32_t nowMs) {
    return m_page.BeginFreeze(ms, nowMs, m_log);
}

void Session::FreezeEnded(uint32_t fromMs, uint32_t nowMs) {
    m_page.EndFreeze(fromMs, nowMs, m_log);
}

SceneState Session::Scene(bool homeIcon) const {
    SceneState s;
    s.screen = m_screen;
    s.grid = m_game.Board();
    s.hoverElement = m_hover;
    s.pressed = m_down && m_downButton != 0 && m_hover == m_downButton;
    s.bonus = m_bonus;
    s.homeIcon = homeIcon;
    s.points = m_game.Points();
    s.movesLeft = m_opt.moves > 0 ? m_opt.moves - m_game.MovesMade() : 99;
    s.gamesPlayed = m_games;
    s.look = m_opt.look;
    s.shown = m_page.Shown();
    s.scroll = m_page.View().scroll;
    s.notice = m_page.NoticeShown();
    s.noticeBox = m_page.Notice();
    if (!m_steps.empty()) {
        s.step = &m_steps.front();
        s.progress = static_cast<double>(m_now - m_stepStart) / StepDuration(m_steps.front().kind);
        s.grid = m_steps.front().before;
    }
    return s;
}

}  // namespace ksim
