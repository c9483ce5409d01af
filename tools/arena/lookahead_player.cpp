// The experimental player: the engine's valuation of two-move paths, with the
// second move averaged over sampled refills.
#include "tools/arena/lookahead_player.h"

#include "engine/refill_odds.h"
#include "engine/simulate.h"
#include "tools/arena/bridge.h"

namespace {

// The search's own value of one move: its points with the run bonus.
int SearchValue(const Board& board, Move move, Board& after) {
    after = board;
    RotateLine(after, move.from, move.to);
    return ResolveMove(after, move, false);
}

// Fills every cell the engine left unknown: a refill, or a crystal that the
// engine's simulation marked as gone but left on the board.
void FillUnknownCells(Board& board, ksim::Rng& rng) {
    for (crystals& cell : board) {
        if (cell.HasCrystal() && !cell.marked) {
            continue;
        }
        cell = crystals{};
        cell.color = kRefillColors[rng.Below(kRefillColorCount)];
        cell.size = RefillSize(rng.Below(kRefillShareWhole));
    }
}

int BestSingleMove(const Board& board) {
    int best = 0;
    Board after;
    for (const Move& move : LegalMoves(board)) {
        const int value = SearchValue(board, move, after);
        if (value > best) {
            best = value;
        }
    }
    return best;
}

}  // namespace

Move LookaheadPlayer::Choose(const Turn& turn) {
    const Board board = ToEngineBoard(turn.grid);
    const std::vector<Move>& legal = turn.legal;
    // Every candidate sees the same refills, so that their comparison is not
    // decided by the luck of the draw.
    const uint64_t drawSeed = (static_cast<uint64_t>(m_rng.Next()) << 32) | m_rng.Next();
    Move best = legal.front();
    // Values are kept as sums over 2 x samples, so they stay whole numbers:
    // the move alone counts twice per sample, a two-move path once per move.
    long long bestValue = -1;
    Board first;
    for (const Move& move : legal) {
        const int alone = SearchValue(board, move, first);
        long long value = 2LL * alone * m_nSamples;
        if (turn.movesLeft > 1) {
            ksim::Rng draws(drawSeed);
            long long paths = 0;
            for (int s = 0; s < m_nSamples; ++s) {
                Board next = first;
                FillUnknownCells(next, draws);
                paths += alone + BestSingleMove(next);
            }
            if (paths >= value) {
                value = paths;
            }
        }
        // The later move wins a tie, as a two-move path does in the search.
        if (value >= bestValue) {
            bestValue = value;
            best = move;
        }
    }
    return best;
}
