// The arena's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/arena/arena.h"

struct ArenaOptions {
    ArenaConfig config;
    bool json = false;
    bool help = false;
    std::string pointsFile;  // where each game's points go, when named
};

// False with a one-line message for anything it does not understand. The
// players default to every known one; the engine must be among them, as the
// reference of the paired differences.
bool ParseArenaArgs(const std::vector<std::string>& args, ArenaOptions& options,
                    std::string& error);

constexpr const char* kArenaUsage =
    "usage: arena [--games N] [--seed S] [--players LIST] [--moves N] [--json]\n"
    "             [--points FILE]\n"
    "  --games N       games per player (default 1000)\n"
    "  --seed S        seed of the games, 0 to 2^64-1 (default 1)\n"
    "  --players LIST  comma-separated, from: random,greedy,engine,engine-five,lookahead,\n"
    "                  deep; on request the bounds bound-deep and bound-3, and\n"
    "                  deep:KEY=N:... the deeper search in another shape\n"
    "                  (default all but the bounds; engine is required)\n"
    "  --moves N       moves per game (default 25, as the game)\n"
    "  --json          one JSON document instead of the table\n"
    "  --points FILE   each player's points per game and processor ms per move,\n"
    "                  one line each, to pair runs of the same seed\n";
