// A running simulated game as the window sees it: the screens and the flow
// between games, mouse input on the stage (drags on the cross play moves, a
// click on a button presses it, anything else is a stray click), the board's
// animation in time, what the browser does to the page (scroll, another tab, a
// notice, a reload, a stop) and the event log as JSON lines. Portable, so the
// whole behaviour is tested without a window.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "sim/browser_page.h"
#include "sim/event_log.h"
#include "sim/layout.h"
#include "sim/options.h"
#include "sim/render.h"
#include "sim/rules.h"

namespace ksim {

class Session {
public:
    Session(const Options& options, uint32_t nowMs);

    // Time passes: animations run on, a game may end, the page's events move on.
    void Tick(uint32_t nowMs);
    // Mouse on the stage (stage coordinates); `window` is the same point in
    // window coordinates, for the log; `sentMs` is when the input was sent
    // (its message time), which is earlier than nowMs when it waited.
    void MouseMove(Point stage);
    void MouseDown(Point stage, Point window, uint32_t nowMs, uint32_t sentMs);
    void MouseUp(Point stage, Point window, uint32_t nowMs, uint32_t sentMs);
    // A press outside the page (the browser's toolbar).
    void StrayClick(Point window, uint32_t nowMs, uint32_t sentMs);
    void ZoomReset(uint32_t nowMs);
    void ZoomBy(int delta, uint32_t nowMs);
    void Resized(int width, int height, uint32_t nowMs);
    void Exit(uint32_t nowMs);
    // The page window's client size in screen pixels. The bonus box only
    // opens where the page shows it whole, so a narrow page never hides it.
    void SetPageSize(int width, int height) { m_page.Resize(width, height); }
    // A pixel of the page window's client area as a stage point, through the zoom and the scroll.
    Point PageToStage(Point client) const { return m_page.View().ToStage(client); }

    // The browser's doings, on command (see sim/page_events.h).
    void Scroll(int by, uint32_t nowMs);
    void ShowOtherTab(int ms, uint32_t nowMs);
    // False, and nothing happens, for a place outside NoticePlace.
    bool ShowNotice(int ms, int place, uint32_t nowMs);
    // The game under way is lost; after the blank page the first screen shows.
    void Reload(int ms, uint32_t nowMs);
    // The window stops the page's thread between these; FreezeBegins returns how long, in ms.
    uint32_t FreezeBegins(int ms, uint32_t nowMs);
    void FreezeEnded(uint32_t fromMs, uint32_t nowMs);

    int Screen() const { return m_screen; }
    int Zoom() const { return m_page.View().zoom; }
    const BrowserPage& Page() const { return m_page; }
    bool Animating() const { return !m_steps.empty(); }
    bool BonusShown() const { return m_bonus; }
    const Game& GameState() const { return m_game; }
    // What to draw now.
    SceneState Scene(bool homeIcon) const;
    // Log lines written since the last call.
    std::vector<std::string> TakeLog() { return m_log.Take(); }

private:
    void BeginFlow(uint32_t nowMs);
    void Show(int screen, uint32_t nowMs);
    void NextAfter(int screen, uint32_t nowMs);
    void EndGame(uint32_t nowMs, const char* why);
    void StartGame(uint32_t nowMs);
    void Press(int element, bool queued, uint32_t nowMs);
    int ButtonAt(Point stage) const;
    int CellAt(Point stage) const;
    // What a press lands on that is not the game: "notice", "other page", or null.
    const char* NotTheGame(Point stage) const;
    // A press held on the game is let go without a release.
    void LetGo();
    void LogStray(Point window, const char* on, bool queued, uint32_t nowMs, bool inFlight = false);
    void Log(uint32_t nowMs, const std::string& body) { m_log.Add(nowMs, body); }

    Options m_opt;
    Game m_game;
    int m_screen = 0;
    std::deque<int> m_pending;  // screens still to show before the next game
    int m_games = 0;
    uint32_t m_gameStart = 0;
    bool m_bonus = false;
    int m_hover = 0;
    bool m_down = false;
    int m_downButton = 0;
    int m_downCell = -1;
    uint32_t m_downMs = 0;
    bool m_downQueued = false;  // the press waited while the page stood still
    Point m_downAt;
    BrowserPage m_page;
    // Animation: the steps of the last move and when the current one began.
    std::deque<Step> m_steps;
    uint32_t m_stepStart = 0;
    uint32_t m_now = 0;
    EventLog m_log;
};

// How long each kind of step is shown, in ms.
uint32_t StepDuration(Step::Kind kind);

}  // namespace ksim
