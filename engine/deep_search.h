// The deeper search, beside the two-move search: it starts from the two-move
// search's answer and looks one move further on the most promising first
// moves, with the cells the game refills holding sampled crystals. Anytime:
// when its deadline passes it answers with the best first move it has fully
// weighed, and the two-move answer when it has weighed none.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/board.h"
#include "engine/refill_odds.h"
#include "engine/search.h"

// About fifteen times the search's own work (about 10 ms a move in the arena),
// so that the deadline cuts only on a slow or busy machine or under Wine's
// load, while a hint still comes before a player notices a pause.
constexpr std::chrono::milliseconds kDeepSearchBudget{150};

// EXPERIMENT
struct DeepSearchShape {
    int beam = 10;
    int samples = 3;
    bool cascadeRefills = false;
    bool secondRefills = false;
    int valuation = 0;
    int depth = 2;  // moves after the first
    int top = 6;    // second moves searched two further when depth 3
    int rho = 0;
    int bonus = 0;
    int crn = 0;
    int lambda = 100;
    int phiMedium = 90;
    int phiLarge = 175;
    int phiHole = 33;
    int keep = 0;
};
extern DeepSearchShape g_deepShape;

// One deeper search with its state. An object runs one search at a time; a
// search on another thread has an object of its own.
class DeepSearch {
public:
    // The same board gives the same answer whenever the deadline leaves time
    // to finish; path holds the first move and the second move planned after it.
    // The first move is chosen among the playable ones, as the two-move search does.
    SearchResult Run(const Board& board, bool fiveInARow,
                     std::chrono::steady_clock::time_point deadline,
                     PlayableCells playable = kAllCellsPlayable, RefillSamples* samples = nullptr);

private:
    // The value of a first move that earned firstPoints and left after, over
    // the sampled refills; scaled to stay a whole number.
    struct Sums {
        long long s[4] = {0, 0, 0, 0};
        int n = 0;
    };
    void WeighSample(Move move, int firstPoints, int sample, RefillSamples& samples, Sums& sums);
    long long ValueOf(const Sums& sums) const;

    bool m_bFiveInARow = false;
    long long m_nSimulations = 0;
    CompactBoard m_root{};
    CompactBoard m_after{};
    uint64_t m_seed = 0;
};

// Runs a deeper search with an object of its own: safe on any thread.
SearchResult DeepSearchBestPath(const Board& board, bool fiveInARow,
                                std::chrono::steady_clock::time_point deadline,
                                PlayableCells playable = kAllCellsPlayable);
