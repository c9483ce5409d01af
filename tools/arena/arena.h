// Whole games of the simulated game played headlessly by several players. Game
// g is the same game for every player: the same first board and the same
// stream of crystals falling in, so their results pair up game by game. Every
// move is also checked against the engine's forecast of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ArenaConfig {
    int games = 1000;
    uint64_t seed = 1;
    int moves = 25;  // moves per game, as the game counts them
    std::vector<std::string> players;
};

struct PlayerRecord {
    std::string name;
    std::vector<int> points;  // per game
    long long moves = 0;
    long long fives = 0;  // runs of five the player's moves merged
    double thinkSeconds = 0;
    std::vector<float> moveMs;  // each move's thinking time, for its percentiles
    // The same in processor time (std::clock: the process's, where the
    // platform counts it so), which a busy machine does not stretch.
    std::vector<float> moveCpuMs;
    // The engine's forecast against the game, over this player's moves.
    long long refillFreeMoves = 0;
    long long pointsDiffer = 0;  // refill-free moves whose points the engine got wrong
    long long boardDiffers = 0;  // refill-free moves whose board the engine got wrong
    long long mismatches = 0;    // refill-free moves with either
    // The mismatches by cause (MismatchCause); they add up to mismatches.
    long long blankExplosionMismatches = 0;
    long long otherMismatches = 0;
    long long refusedMoves = 0;  // moves the game would not take; the game ends there
};

struct ArenaResult {
    ArenaConfig config;
    std::vector<PlayerRecord> players;  // in the order of config.players
};

// Called after each game with the number of games done.
using ArenaProgress = std::function<void(int done, const ArenaResult& sofar)>;

// The players' names must be known (IsPlayerName); with an unknown one
// nothing is played and the result holds no players.
ArenaResult RunArena(const ArenaConfig& config, const ArenaProgress& progress);
