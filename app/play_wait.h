// Why automatic play has sent the game nothing for a while. The trace knows
// each step's reason; a player away from the screen only sees the status
// line, which after kWaitShownMs without an action says why in a player's
// words, until the next action reaches the game. Portable.
#pragma once

#include <cstdint>
#include <string>

// Longer than any wait of play going well: a move's animation, the game's
// answer to a button (at most kActionAnswerMs), a search.
constexpr std::uint32_t kWaitShownMs = 10000;
// A wait this long is told to a player who may be away (a notification or a
// flashing taskbar button), once per stretch.
constexpr std::uint32_t kWaitToldMs = 120000;

enum class WaitCause {
    None,          // nothing kept a step from acting yet
    NotAnswering,  // the game's window takes no messages
    Moving,        // the screen never reads the same long enough to act on
    Covered,       // the fence or the press check refused what was found
    NotInFront,    // the game's window is not the one in front
    NoMove,        // the search found no move to play
};

// The status line's text for a cause: "Waiting: ...", short enough for the
// state pane (143 pixels); nullptr for None.
const char* WaitText(WaitCause cause);
// The cause's name, for the trace.
const char* WaitCauseName(WaitCause cause);
// What the player is told after kWaitToldMs: the cause in a sentence and the
// games played.
std::string LongWaitNotice(WaitCause cause, int games);

class PlayWait {
public:
    // Automatic play went on at `now` (GetTickCount): the wait starts from it.
    void Start(std::uint32_t now);
    // An action reached the game: nothing is waited for.
    void Acted(std::uint32_t now);
    // True once per stretch without an action, when it has lasted
    // kWaitToldMs with a known cause: the time to tell the player.
    bool LongWaitToTell(std::uint32_t now);
    // A step did not act, for this reason; the latest reason is the one shown.
    void Note(WaitCause cause) { m_cause = cause; }

    // The status text while nothing reached the game for kWaitShownMs and a
    // reason is known; nullptr otherwise ("Playing..." stands).
    const char* Text(std::uint32_t now) const;
    WaitCause Cause() const { return m_cause; }
    std::uint32_t WaitedMs(std::uint32_t now) const { return now - m_lastAction; }

private:
    std::uint32_t m_lastAction = 0;
    WaitCause m_cause = WaitCause::None;
    bool m_bTold = false;
};
