#include "app/game_tally.h"

void GameTally::Begin(std::time_t now) {
    *this = GameTally();
    m_start = now;
}

void GameTally::Moved(int forecast) {
    ++m_nMoves;
    m_nForecast += forecast;
}

void GameTally::Waited(WaitCause cause, std::uint32_t ms) {
    const auto index = static_cast<size_t>(cause);
    if (index < m_waitedMs.size()) {
        m_waitedMs[index] += ms;
    }
}

RecordLine GameTally::Finish(std::time_t now, bool automatic) {
    RecordLine line;
    line.kind = "game";
    line.start = m_start;
    line.end = now;
    line.moves = m_nMoves;
    line.forecast = m_nForecast;
    std::uint64_t total = 0;
    size_t most = 0;
    for (size_t i = 0; i < m_waitedMs.size(); ++i) {
        total += m_waitedMs[i];
        most = m_waitedMs[i] > m_waitedMs[most] ? i : most;
    }
    line.waitedS = static_cast<int>(total / 1000);
    line.waitCause = total > 0 ? WaitCauseName(static_cast<WaitCause>(most)) : "";
    line.areaLost = m_nAreaLost;
    line.notInFront = m_nNotInFront;
    line.refused = m_nRefused;
    line.cause = automatic ? "automatic" : "watched";
    Begin(now);
    return line;
}
