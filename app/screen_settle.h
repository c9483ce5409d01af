// When automatic play may act on what it read of the game. A picture can be
// older than the game's answer to the last action: the game may still be
// animating a move, or not yet have shown the screen a click leads to. Acting
// on such a picture drags on a moving board or clicks a button twice, and the
// second click lands on whatever screen came next. So a step acts only on a
// screen read the same twice in a row since its last action, and not on the
// screen that action was sent to until the game had time to answer it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"

// A read screen is new until it is read the same again.
constexpr unsigned kSettleReadMs = 200;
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
std::string ReadSignature(const std::string& text, const CellList& board);

enum class SettleVerdict {
    Settled,     // act on it
    New,         // differs from the read before it, or the first read since an action
    Unanswered,  // the screen the last action was sent to, within kActionAnswerMs
};
const char* SettleVerdictName(SettleVerdict verdict);

class ScreenSettle {
public:
    // A read of the screen (its ReadSignature) at `now` (GetTickCount); whether
    // a step may act on it.
    SettleVerdict Read(const std::string& signature, std::uint32_t now);
    // An action was sent to the game, chosen from the read `signature`, at `now`.
    void Acted(const std::string& signature, std::uint32_t now);
    // Forgets every read and action (automatic play starts afresh).
    void Reset();
    // How long the reads have found no screen to act on, as of the last read
    // (0 after a settled one).
    std::uint32_t WaitedMs() const { return m_bWaiting ? m_dwLastRead - m_dwWaitStart : 0; }
    bool Stalled() const { return WaitedMs() >= kSettleStallMs; }

private:
    SettleVerdict Judge(const std::string& signature, std::uint32_t now);

    bool m_bWaiting = false;  // no settled read since m_dwWaitStart
    std::uint32_t m_dwWaitStart = 0;
    std::uint32_t m_dwLastRead = 0;
    bool m_bRead = false;  // a read since the last action
    std::string m_strLastText;
    bool m_bActed = false;
    std::string m_strActedText;
    std::uint32_t m_dwActedAt = 0;
};
