// A running simulated game as the window sees it: the screens and the flow
// between games, mouse input on the stage (drags on the cross play moves, a
// click on a button presses it, anything else is a stray click), the board's
// animation in time, and the event log as JSON lines. Portable, so the whole
// behaviour is tested without a window.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "sim/layout.h"
#include "sim/options.h"
#include "sim/render.h"
#include "sim/rules.h"

namespace ksim {

class Session {
public:
    Session(const Options& options, uint32_t nowMs);

    // Time passes: animations run on, a game may end.
    void Tick(uint32_t nowMs);
    // Mouse on the stage (stage coordinates); `window` is the same point in
    // window coordinates, for the log.
    void MouseMove(Point stage);
    void MouseDown(Point stage, Point window, uint32_t nowMs);
    void MouseUp(Point stage, Point window, uint32_t nowMs);
    void ZoomReset(uint32_t nowMs);
    void ZoomBy(int delta, uint32_t nowMs);
    void Resized(int width, int height, uint32_t nowMs);
    void Exit(uint32_t nowMs);
    // How much of the stage the page shows from its left edge; the bonus box
    // only opens where it can be seen whole, so a narrow page never hides it.
    void SetVisibleStageWidth(int width) { m_visibleWidth = width; }

    int Screen() const { return m_screen; }
    int Zoom() const { return m_zoom; }
    bool Animating() const { return !m_steps.empty(); }
    bool BonusShown() const { return m_bonus; }
    const Game& GameState() const { return m_game; }
    // What to draw now.
    SceneState Scene(bool homeIcon) const;
    // Log lines written since the last call.
    std::vector<std::string> TakeLog();

private:
    void Show(int screen, uint32_t nowMs);
    void NextAfter(int screen, uint32_t nowMs);
    void EndGame(uint32_t nowMs, const char* why);
    void StartGame(uint32_t nowMs);
    void Press(int element, uint32_t nowMs);
    int ButtonAt(Point stage) const;
    int CellAt(Point stage) const;
    void Log(uint32_t nowMs, const std::string& body);

    Options m_opt;
    Game m_game;
    int m_screen = 0;
    std::deque<int> m_pending;  // screens still to show before the next game
    int m_games = 0;
    uint32_t m_gameStart = 0;
    uint32_t m_startMs = 0;
    bool m_bonus = false;
    int m_hover = 0;
    bool m_down = false;
    int m_downButton = 0;
    int m_downCell = -1;
    uint32_t m_downMs = 0;
    Point m_downAt;
    int m_zoom = 100;
    int m_visibleWidth = kStageWidth;
    // Animation: the steps of the last move and when the current one began.
    std::deque<Step> m_steps;
    uint32_t m_stepStart = 0;
    uint32_t m_now = 0;
    std::vector<std::string> m_log;
};

// How long each kind of step is shown, in ms.
uint32_t StepDuration(Step::Kind kind);

}  // namespace ksim
