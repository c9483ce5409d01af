// When automatic play may act on what it read of the game. A picture can be
// older than the game's answer to the last action: the game may still be
// animating a move, or not yet have shown the screen a click leads to. Acting
// on such a picture drags on a moving board or clicks a button twice, and the
// second click lands on whatever screen came next. So a step acts only on a
// screen that has read the same for a while since its last action, and not on
// the screen that action was sent to until the game had time to answer it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"
#include "screen/screen_read.h"

// While the screen has not settled it is read this often: a read under the
// lock costs a few milliseconds, and a board that has come to rest is acted
// on within about this much of the confirmation interval.
constexpr unsigned kSettleReadMs = 50;
// A screen is acted on once it has read the same for this long. Longer than
// any stretch in which a read stays the same while the game still animates a
// move: measured frame by frame on the simulated game's scoring moves of 40
// seeds (RenderedScreens.NoStillStretchInsideAMoveLastsTheConfirmationInterval
// checks 8), a full board reads the same for at most 2 frames (32 ms), when a
// merge swaps a crystal's size, and can for at most half a merge (65 ms); a
// board with cells that read as no crystal for up to 176 ms, while vanished
// crystals wait for the ones that fall in. A board at rest is full, so only a
// board with gaps waits longer.
constexpr std::uint32_t kSettleConfirmMs = 100;
constexpr std::uint32_t kSettleConfirmGapsMs = 400;
// How long the game may take to answer an action before the same screen is
// acted on again (the action may have been lost, as when the game was busy).
constexpr std::uint32_t kActionAnswerMs = 2500;
// A wait for a settled screen longer than this is no animation of the game's:
// a move's lasts about a second, an unanswered action 2.5 s, and a screen
// change a read or two. Something keeps the picture moving (an animated
// notice over the game, a page that keeps redrawing); automatic play says so
// and keeps waiting, at its step period instead of every read interval.
constexpr std::uint32_t kSettleStallMs = 15000;

// What one read of the game saw: its text and the crystals of its board with
// their places. The text alone does not change while the board moves.
std::string ReadSignature(const ScreenRead& read);
// The confirmation interval for a read of this board: kSettleConfirmGapsMs
// when a cell holds no crystal it knows.
std::uint32_t SettleConfirmMs(const CellList& board);

enum class SettleVerdict {
    Settled,     // act on it
    New,         // differs from the read before it, or the first read since an action
    Confirming,  // read the same, but not yet for the confirmation interval
    Unanswered,  // the screen the last action was sent to, within kActionAnswerMs
};
const char* SettleVerdictName(SettleVerdict verdict);

class ScreenSettle {
public:
    // A read of the screen (its ReadSignature) at `now` (GetTickCount); whether
    // a step may act on it, once it has read the same for confirmMs.
    SettleVerdict Read(const std::string& signature, std::uint32_t now,
                       std::uint32_t confirmMs = kSettleConfirmMs);
    // An action was sent to the game, chosen from the read `signature`, at `now`.
    void Acted(const std::string& signature, std::uint32_t now);
    // How long ago, at `now`, the last action was sent; false before the first.
    bool SinceAction(std::uint32_t now, std::uint32_t& ms) const {
        ms = now - m_dwActedAt;
        return m_bActed;
    }
    // Forgets every read and action (automatic play starts afresh).
    void Reset();
    // How long the reads have found no screen to act on, as of the last read
    // (0 after a settled one).
    std::uint32_t WaitedMs() const { return m_bWaiting ? m_dwLastRead - m_dwWaitStart : 0; }
    bool Stalled() const { return WaitedMs() >= kSettleStallMs; }

private:
    SettleVerdict Judge(const std::string& signature, std::uint32_t now, std::uint32_t confirmMs);

    bool m_bWaiting = false;  // no settled read since m_dwWaitStart
    std::uint32_t m_dwWaitStart = 0;
    std::uint32_t m_dwLastRead = 0;
    bool m_bRead = false;  // a read since the last action
    std::string m_strLastText;
    std::uint32_t m_dwSameSince = 0;  // the first read of m_strLastText
    bool m_bActed = false;
    std::string m_strActedText;
    std::uint32_t m_dwActedAt = 0;
};
