// The two-move search: every legal move, and after each every legal move of
// the resulting board. A path's value is the average of its moves' points.
// Its state belongs to one search object (BoardSearch).
#pragma once

#include <array>

#include "engine/board.h"
#include "engine/movegen.h"

// A path of at most two moves as from, to, from, to. Fixed capacity, so the
// search allocates nothing.
class MovePath {
public:
    static constexpr int kCapacity = 4;

    int size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    int operator[](int i) const { return m_cells[i]; }
    void push_back(int cell) { m_cells[m_nSize++] = cell; }
    void pop_back() { --m_nSize; }
    void clear() { m_nSize = 0; }
    friend bool operator==(const MovePath& a, const MovePath& b) {
        for (int i = 0; i < a.m_nSize && a.m_nSize == b.m_nSize; ++i) {
            if (a.m_cells[i] != b.m_cells[i]) {
                return false;
            }
        }
        return a.m_nSize == b.m_nSize;
    }

private:
    std::array<int, kCapacity> m_cells{};
    int m_nSize = 0;
};

constexpr int kInitialBestScore = -30;
constexpr int kSearchDepth = 2;

// The result of a whole search: the best path (empty when the board has no
// move), its value, and how many moves were simulated (for the bench).
struct SearchResult {
    MovePath path;
    int score = kInitialBestScore;
    long long simulations = 0;
};

// One two-move search with its recursion state. An object runs one search at
// a time; a search on another thread has an object of its own, so searches
// never share state.
class BoardSearch {
public:
    // The first move is chosen among the playable ones; the second may be any.
    SearchResult Run(const Board& board, bool fiveInARow,
                     PlayableCells playable = kAllCellsPlayable);

private:
    // Searches from board with the points earned so far; updates bestValue
    // when a better path is found and returns the best path so far.
    MovePath Search(const Board& board, int scoreSoFar, int& bestValue);

    bool m_bFiveInARow = false;  // the setting as it was when the search began
    PlayableCells m_playable = kAllCellsPlayable;
    int m_level = -1;            // 0 first move, 1 second move, -1 idle
    MovePath m_path;             // the path being tried
    MovePath m_bestPath;
    int m_bestScore = kInitialBestScore;  // value of m_bestPath; any move beats the start
    long long m_nSimulations = 0;
};

// Runs the two-move search from the start on board, with a search object of
// its own: safe on any thread.
SearchResult SearchBestPath(const Board& board, bool fiveInARow,
                            PlayableCells playable = kAllCellsPlayable);
