// The two-move search: every legal move, and after each every legal move of
// the resulting board. A path's value is the average of its moves' points.
// Runs on the search thread; its state is used by that thread only.
#pragma once

#include <array>

#include "engine/board.h"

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

// Depth of the running Search call: 0 first move, 1 second move, -1 idle.
extern int g_level;
extern MovePath g_path;
extern MovePath g_bestPath;
// Value of g_bestPath; a search starts it at -30 so that any move beats it.
extern int g_bestScore;
constexpr int kInitialBestScore = -30;
constexpr int kSearchDepth = 2;

// Number of moves simulated since the counter was last cleared; for the bench.
extern long long g_nSimulations;

// The result of a whole search: the best path (empty when the board has no
// move) and its value.
struct SearchResult {
    MovePath path;
    int score = kInitialBestScore;
};

// Runs the two-move search from the start on board. Every caller goes through
// here, so none has to know how the recursion is started.
SearchResult SearchBestPath(const Board& board, bool fiveInARow);
