// What the night's record says of the game under way, gathered as play goes:
// its moves and the engine's forecast of their points, the time spent
// waiting by cause, and what the program met. Portable.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "app/night_record.h"
#include "app/play_wait.h"

class GameTally {
public:
    // A game starts: the program starts, or the last one ended.
    void Begin(std::time_t now);
    // A move reached the game; forecast is the search's points for it.
    void Moved(int forecast);
    // A stretch of waiting ended (an action, a stop) after ms, for cause.
    void Waited(WaitCause cause, std::uint32_t ms);
    void AreaLost() { ++m_nAreaLost; }
    void BroughtToFront() { ++m_nNotInFront; }
    void Refused() { ++m_nRefused; }

    // The game's line, ended now; the next game begins.
    RecordLine Finish(std::time_t now, bool automatic);

private:
    std::time_t m_start = 0;
    int m_nMoves = 0;
    long long m_nForecast = 0;
    std::array<std::uint64_t, 6> m_waitedMs{};  // by WaitCause
    int m_nAreaLost = 0;
    int m_nNotInFront = 0;
    int m_nRefused = 0;
};
