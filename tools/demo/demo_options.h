// The demo driver's command line: how many games, at which play speed, with
// which game seed, and where its pictures go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's own default. Faster, on a loaded machine under Wine, the game
// (a separate process drawing its whole page in software) lagged behind the
// program's input, which then landed where nothing was: at 1 in every game,
// at 3 now and then. Little is lost, as a move waits mostly for the crystals
// to come to rest.
constexpr int kDemoDefaultSpeed = 4;
constexpr int kDemoDefaultGames = 3;
constexpr int kDemoMaxGames = 1000;
// Moves per game: a whole game of the simulated Korvane.
constexpr int kDemoDefaultMoves = 25;
constexpr int kDemoMaxMoves = 500;
// Frames of the animated picture, one every two seconds.
constexpr int kDemoDefaultFrames = 60;
constexpr int kDemoMaxFrames = 1000;
// The game takes a seed that fits a signed 64-bit number.
constexpr uint64_t kDemoMaxSeed = 0x7FFFFFFFFFFFFFFFull;

struct DemoOptions {
    int games = kDemoDefaultGames;
    int speed = kDemoDefaultSpeed;
    uint64_t seed = 1;
    int moves = kDemoDefaultMoves;
    int frames = kDemoDefaultFrames;
    std::string outDir = ".";  // screenshots, frames and the logs
    bool help = false;
};

// False with a one-line message on anything it does not understand.
bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options,
                      std::string& error);

constexpr const char* kDemoUsage =
    "usage: demo_driver [--games N] [--speed S] [--seed N] [--moves N] [--frames N] [--out DIR]\n"
    "  --games N   games to play (default 3)\n"
    "  --speed S   the program's play speed, 1 fastest to 10 slowest (default 4)\n"
    "  --seed N    the game's seed (default 1)\n"
    "  --moves N   moves per game (default 25)\n"
    "  --frames N  frames of the animated picture, one every 2 s (default 60)\n"
    "  --out DIR   where screenshots, frames and logs go (default .)\n";
