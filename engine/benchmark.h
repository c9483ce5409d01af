// A fixed list of boards for the engine's bench and its signature: the best
// paths, values and simulation counts over the list, folded into one number,
// so that any change of the engine's behaviour shows.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/search.h"

struct BenchPosition {
    const char* name;
    const char* board;  // board notation
    bool fiveInARow;
};

extern const BenchPosition kBenchPositions[];
extern const int kBenchPositionCount;

struct BenchResult {
    MovePath path;
    int score = 0;
    long long simulations = 0;
};

// Runs the full two-move search on one position, on the calling thread.
BenchResult RunBenchPosition(const BenchPosition& position);

// FNV-1a over the paths, values and simulation counts of every position.
std::uint32_t BenchSignature();
