// The deeper search, beside the two-move search: it starts from the two-move
// search's answer and looks one move further on the most promising first
// moves, with the cells the game refills holding sampled crystals, and values
// the board a path leaves as well as its points. Anytime:
// when its deadline passes it answers with the best first move it has fully
// weighed, and the two-move answer when it has weighed none.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/board.h"
#include "engine/refill_draw.h"
#include "engine/search.h"

// About ten times the search's own work (13 ms a move on average in the arena,
// 30 ms at the 99th percentile, in processor time), so that the deadline cuts
// only on a slow or busy machine or under Wine's load, while a hint still
// comes before a player notices a pause.
constexpr std::chrono::milliseconds kDeepSearchBudget{150};

// Whether the search must answer now; asked once before every first move is
// screened, then before each finalist is weighed on the other samples. The
// program passes a time; tests cut the search where they choose.
using DeadlineCheck = std::function<bool()>;

// How the deeper search spends its work and values a board. The program plays
// kDeepSearchShape; the arena measures others.
struct DeepSearchShape {
    // Refill samples each finalist is weighed over.
    int samples = 3;
    // First moves weighed on every sample: the best of all of them on the
    // first sample (screened), or the two-move search's best (not screened).
    int finalists = 10;
    bool screened = true;
    // What a board's crystals and coming refills are worth in later moves,
    // in tenths of points: a medium crystal, a large one, a cell to refill;
    // counted at storedPercent of that.
    int mediumValue = 90;
    int largeValue = 175;
    int refillValue = 33;
    int storedPercent = 50;
    // The first move's refills dropped in as the cascade goes, in the game's
    // order, instead of all at once when it ends: what a search that knows
    // the game's draws needs to meet them as the game does.
    bool dropInAsTheGame = false;
};
inline constexpr DeepSearchShape kDeepSearchShape{};

// One deeper search with its state. An object runs one search at a time; a
// search on another thread has an object of its own.
class DeepSearch {
public:
    // refills, when given, replaces the sampled draws (the arena's bounds
    // give the game's own); it must outlive the search.
    explicit DeepSearch(const DeepSearchShape& shape = kDeepSearchShape,
                        RefillSamples* refills = nullptr)
        : m_shape(shape), m_pRefills(refills) {}

    // The same board gives the same answer whenever the deadline leaves time
    // to finish; path holds the first move and the second move planned after it.
    // The first move is chosen among the playable ones, as the two-move search does.
    SearchResult Run(const Board& board, bool fiveInARow,
                     std::chrono::steady_clock::time_point deadline,
                     PlayableCells playable = kAllCellsPlayable);
    SearchResult Run(const Board& board, bool fiveInARow, const DeadlineCheck& passed,
                     PlayableCells playable = kAllCellsPlayable);

private:
    // A first move's value summed over the samples weighed so far, in tenths
    // of points: its own points with the stored value it leaves, and the best
    // continuations of one and of two more moves.
    struct Sums {
        long long afterOne = 0;
        long long afterTwo = 0;
        long long afterThree = 0;
    };
    void WeighSample(Move move, const CompactBoard& after, int firstPoints, int sample,
                     Sums& sums);
    // The most per move of the three path lengths; scaled to stay whole.
    static long long ValueOf(const Sums& sums);

    DeepSearchShape m_shape;
    RefillSamples* m_pRefills;
    RefillSamples* m_pSamples = nullptr;
    bool m_bFiveInARow = false;
    long long m_nSimulations = 0;
    CompactBoard m_root{};
    long long m_nRootStored = 0;
};

// Runs a deeper search with an object of its own: safe on any thread.
SearchResult DeepSearchBestPath(const Board& board, bool fiveInARow,
                                std::chrono::steady_clock::time_point deadline,
                                PlayableCells playable = kAllCellsPlayable);
