// The recursive two-move search and its tie-breaks: a first move must beat the
// best strictly, a two-move path replaces it on an equal value, so among equal
// two-move paths the last one tried wins.
#include "engine/search.h"

#include "engine/engine.h"

#include "engine/movegen.h"
#include "engine/simulate.h"

int g_level = -1;
MovePath g_path;
MovePath g_bestPath;
int g_bestScore = kInitialBestScore;
long long g_nSimulations = 0;

// Searches from board with the points earned so far; updates bestValue when a
// better path is found and returns the best path. Call with g_level at -1.
// fiveInARow is the "five in a row" setting as it was when the search began.
MovePath Engine::Search(const Board& board, int scoreSoFar, int& bestValue, bool fiveInARow) {
    g_level += 1;
    if (g_level == 0) {
        g_bestPath.clear();
        g_path.clear();
        g_bestScore = kInitialBestScore;
    }
    for (const Move& move : LegalMoves(board)) {
        Board child = board;
        RotateLine(child, move.from, move.to);
        g_path.push_back(move.from);
        g_path.push_back(move.to);
        ++g_nSimulations;

        const int total = scoreSoFar + ResolveMove(child, move, fiveInARow);
        const int value = total / (g_level + 1);
        const bool better = g_level == 0 ? value > g_bestScore : value >= g_bestScore;
        if (better) {
            g_bestScore = value;
            g_bestPath = g_path;
            bestValue = g_bestScore;
        }
        if (g_level < kSearchDepth - 1) {
            Search(child, total, bestValue, fiveInARow);
        }
        g_path.pop_back();
        g_path.pop_back();
    }
    g_level -= 1;
    return g_bestPath;
}

SearchResult SearchBestPath(const Board& board, bool fiveInARow) {
    g_level = -1;
    int bestValue = 0;
    SearchResult result;
    result.path = Engine::Search(board, 0, bestValue, fiveInARow);
    result.score = g_bestScore;
    return result;
}
