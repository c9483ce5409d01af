// MoveDriver: plays a move on the game the GameScreen found, with synthetic
// mouse input, while automatic play is on and the game is in front. Each
// press is fenced (nothing lands on another window) and checked against the
// read the move was planned on (the cell still shows its crystal, a button
// its picture). User-interface thread only.
#pragma once

#include <windows.h>

#include "engine/move_points.h"
#include "input/mouse_input_win.h"
#include "screen/game_screen.h"
#include "screen/screen_read.h"

class MoveDriver {
public:
    // The screen outlives the driver.
    explicit MoveDriver(const GameScreen& screen) : m_screen(screen) {}

    // Presses only where `read` (the screen's last read) saw what the move
    // needs; PressesSent and the observers tell what reached the game.
    void PlayMove(const GameMove& move, const ScreenRead& read, const PlayState& play);
    // Who hears of each action sent and of each press the fence refused (the
    // program's trace); empty by default.
    void SetSentActionObserver(SentActionObserver observer) { m_onSentAction = std::move(observer); }
    void SetFenceObserver(FenceObserver observer) { m_onFence = std::move(observer); }
    // Presses that reached the game since this object was made: a click, or a
    // drag whose button went down (a drag let go early is still one).
    int PressesSent() const { return m_nPressesSent; }

private:
    const GameScreen& m_screen;
    int m_nPressesSent = 0;
    SentActionObserver m_onSentAction;
    FenceObserver m_onFence;
};
