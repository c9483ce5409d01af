// The recursive two-move search and its tie-breaks: a first move must beat the
// best strictly, a two-move path replaces it on an equal value, so among equal
// two-move paths the last one tried wins.
#include "engine/search.h"

#include "engine/movegen.h"
#include "engine/simulate.h"

MovePath BoardSearch::Search(const Board& board, int scoreSoFar, int& bestValue) {
    m_level += 1;
    if (m_level == 0) {
        m_bestPath.clear();
        m_path.clear();
        m_bestScore = kInitialBestScore;
    }
    for (const Move& move : LegalMoves(board)) {
        if (m_level == 0 && !IsPlayable(m_playable, move)) {
            continue;
        }
        Board child = board;
        RotateLine(child, move.from, move.to);
        m_path.push_back(move.from);
        m_path.push_back(move.to);
        ++m_nSimulations;

        const int total = scoreSoFar + ResolveMove(child, move, m_bFiveInARow);
        const int value = total / (m_level + 1);
        const bool better = m_level == 0 ? value > m_bestScore : value >= m_bestScore;
        if (better) {
            m_bestScore = value;
            m_bestPath = m_path;
            bestValue = m_bestScore;
        }
        if (m_level < kSearchDepth - 1) {
            Search(child, total, bestValue);
        }
        m_path.pop_back();
        m_path.pop_back();
    }
    m_level -= 1;
    return m_bestPath;
}

SearchResult BoardSearch::Run(const Board& board, bool fiveInARow, PlayableCells playable) {
    m_bFiveInARow = fiveInARow;
    m_playable = playable;
    m_level = -1;
    m_nSimulations = 0;
    int bestValue = 0;
    SearchResult result;
    result.path = Search(board, 0, bestValue);
    result.score = m_bestScore;
    result.simulations = m_nSimulations;
    return result;
}

SearchResult SearchBestPath(const Board& board, bool fiveInARow, PlayableCells playable) {
    return BoardSearch().Run(board, fiveInARow, playable);
}
