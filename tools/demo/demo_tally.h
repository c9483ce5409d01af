// What the demo reports, taken from the game's own event log: the games
// finished (moves, points, time by the game's clock), the moves played, and
// the input the game refused or took for a stray click; the per-game progress
// line and the summary; and the rule that ends a demo that has stopped moving.
#pragma once

#include <string>
#include <vector>

struct FinishedGame {
    int number = 0;  // counted from 1
    int moves = 0;
    int points = 0;
    long long ms = 0;  // from the game's start to its end
};

struct GameLogTally {
    std::vector<FinishedGame> games;
    int gamesStarted = 0;
    int movesAccepted = 0;  // those of a game still running too
    int movesThisGame = 0;  // accepted since the last game began
    int strayClicks = 0;
    int refusedMoves = 0;
};

// The tally of the complete lines of the game's log.
GameLogTally TallyGameLog(const std::vector<std::string>& lines);

// "game 2: 25 moves, 1234 points, 41.2 s"
std::string ProgressLine(const FinishedGame& game);
// The closing lines: games finished (of those wanted), their moves, points per game,
// stray clicks, refused moves and the elapsed time.
std::string SummaryText(const GameLogTally& tally, int gamesWanted, long long elapsedMs);
// All the games wanted were finished, and the game saw no stray click and no
// refused move.
bool DemoSucceeded(const GameLogTally& tally, int gamesWanted);
// "41.2 s" below a minute, "2 min 13 s" from one.
std::string DurationText(long long ms);

// A demo in which no move has been accepted for this long is stuck.
constexpr long long kNoMoveLimitMs = 60000;

// Watches the count of accepted moves: stalled once it has not grown for the
// limit, counted from the start or from the last move.
class MoveWatchdog {
public:
    explicit MoveWatchdog(long long startMs, long long limitMs = kNoMoveLimitMs)
        : m_nLastMs(startMs), m_nLimitMs(limitMs) {}
    void Note(int moves, long long nowMs);
    bool Stalled(long long nowMs) const { return nowMs - m_nLastMs >= m_nLimitMs; }

private:
    int m_nMoves = 0;
    long long m_nLastMs;
    long long m_nLimitMs;
};
