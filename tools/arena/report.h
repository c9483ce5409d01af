// The arena's results for people and for programs: a text table, or one JSON
// document. Points are summarised per game; each player is compared with the
// engine game by game.
#pragma once

#include <string>

#include "tools/arena/arena.h"
#include "tools/arena/stats.h"

struct PlayerSummary {
    std::string name;
    double mean = 0;
    double median = 0;
    double meanGain = 0;  // mean of (player - engine) per game
    Interval gainCi95;    // its 95 % interval
    double movesPerGame = 0;
    long long fives = 0;
    double msPerMove = 0;
    double msPerMoveP99 = 0;  // the 99th percentile of a move's time
    double cpuMsPerMove = 0;  // the same two in processor time
    double cpuMsPerMoveP99 = 0;
};

// Players without an "engine" record are compared with nothing (invalid interval).
PlayerSummary Summarise(const PlayerRecord& record, const ArenaResult& result);

std::string FormatTable(const ArenaResult& result);
std::string FormatJson(const ArenaResult& result);
// Per player two lines: "NAME p1 p2 ..." (points of each game) and
// "NAME-ms t1 t2 ..." (processor milliseconds of each move).
std::string FormatPoints(const ArenaResult& result);
