// The deeper search. The two-move search counts every cell the game refills as
// empty, so past its first move it plans on a board with holes that the game
// never shows. Here the first moves that the two-move search ranks highest are
// weighed again on boards whose refilled cells hold crystals drawn at the
// game's odds, with two more moves planned on each.
#include "engine/deep_search.h"

#include <algorithm>
#include <array>

#include "engine/movegen.h"
#include "engine/refill_draw.h"
#include "engine/simulate.h"

namespace {

// First moves weighed deeply, the two-move search's best first, and refill
// draws for each (the same draws for every one). The arena chose them: a
// wider beam gained more than more draws at the same cost.
constexpr int kBeam = 10;
constexpr int kSamples = 3;
// Path values are averages over one, two or three moves, summed over the
// samples; this multiple of the sample count keeps them whole.
constexpr long long kValueScale = 6;

// The seed of a board's draws: the board's crystals alone, so the same board
// always sees the same refills.
uint64_t BoardSeed(const Board& board) {
    constexpr uint64_t kFnvPrime = 0x100000001B3ull;
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const crystals& cell : board) {
        hash = (hash ^ static_cast<uint64_t>(cell.color)) * kFnvPrime;
        hash = (hash ^ static_cast<uint64_t>(cell.size)) * kFnvPrime;
    }
    return DrawStream(hash).Next();
}

int PlayMove(const Board& board, Move move, bool fiveInARow, Board& after) {
    after = board;
    RotateLine(after, move.from, move.to);
    return ResolveMove(after, move, fiveInARow);
}

// The most points in one move and in two moves on a board whose refills stay
// empty after its first move, as the two-move search sees them.
struct Continuation {
    int single = 0;
    int pair = 0;
};

Continuation BestContinuation(const Board& board, bool fiveInARow, long long& simulations) {
    Continuation best;
    Board first;
    Board second;
    for (const Move& move : LegalMoves(board)) {
        const int points = PlayMove(board, move, fiveInARow, first);
        ++simulations;
        int bestNext = 0;
        for (const Move& next : LegalMoves(first)) {
            bestNext = std::max(bestNext, PlayMove(first, next, fiveInARow, second));
            ++simulations;
        }
        best.single = std::max(best.single, points);
        best.pair = std::max(best.pair, points + bestNext);
    }
    return best;
}

struct Candidate {
    Move move{-1, -1};
    Board after{};
    int points = 0;
    int rank = 0;  // the two-move value, doubled: max(2 first, first + best second)
    Move second{-1, -1};
};

}  // namespace

// As the two-move search values a path by its points per move, whichever of
// its lengths gives most, a first move is worth the most of: its points alone,
// the average with the best next move, or the average with the best two next
// moves, the later moves' points taken as their mean over the samples.
long long DeepSearch::Weigh(const Board& after, int firstPoints, uint64_t seed) {
    long long sumSingle = 0;
    long long sumPair = 0;
    for (int s = 0; s < kSamples; ++s) {
        Board filled = after;
        DrawStream draws(seed + static_cast<uint64_t>(s) * 0xD1B54A32D192ED03ull);
        FillRefills(filled, draws);
        const Continuation next = BestContinuation(filled, m_bFiveInARow, m_nSimulations);
        sumSingle += next.single;
        sumPair += next.pair;
    }
    const long long first = static_cast<long long>(firstPoints) * kSamples;
    return std::max({kValueScale * first, kValueScale / 2 * (first + sumSingle),
                     kValueScale / 3 * (first + sumPair)});
}

SearchResult DeepSearch::Run(const Board& board, bool fiveInARow,
                             std::chrono::steady_clock::time_point deadline,
                             PlayableCells playable) {
    return Run(board, fiveInARow,
               [deadline] { return std::chrono::steady_clock::now() >= deadline; }, playable);
}

SearchResult DeepSearch::Run(const Board& board, bool fiveInARow, const DeadlineCheck& passed,
                             PlayableCells playable) {
    m_bFiveInARow = fiveInARow;
    m_nSimulations = 0;
    // 1. The two-move answer: what is played when nothing deeper is done in time.
    SearchResult result = SearchBestPath(board, fiveInARow, playable);
    m_nSimulations = result.simulations;
    if (result.path.size() < 2 || passed()) {
        return result;
    }
    const Move chosen{result.path[0], result.path[1]};

    // 2. Every first move with its two-move value; the two-move answer leads.
    std::array<Candidate, kMaxMoves> candidates;
    int count = 0;
    Board second;
    for (const Move& move : LegalMoves(board)) {
        if (!IsPlayable(playable, move)) {
            continue;
        }
        Candidate& c = candidates[count++];
        c.move = move;
        c.points = PlayMove(board, move, fiveInARow, c.after);
        ++m_nSimulations;
        int bestNext = -1;
        for (const Move& next : LegalMoves(c.after)) {
            const int points = PlayMove(c.after, next, fiveInARow, second);
            ++m_nSimulations;
            if (points >= bestNext) {
                bestNext = points;
                c.second = next;
            }
        }
        c.rank = std::max(2 * c.points, c.points + std::max(bestNext, 0));
    }
    // Equal ranks keep move order, so the beam is the same on every run.
    std::array<int, kMaxMoves> order;
    for (int i = 0; i < count; ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.begin() + count, [&](int a, int b) {
        const bool aChosen = candidates[a].move == chosen;
        const bool bChosen = candidates[b].move == chosen;
        if (aChosen != bChosen) {
            return aChosen;
        }
        return candidates[a].rank != candidates[b].rank ? candidates[a].rank > candidates[b].rank
                                                        : a < b;
    });

    // 3. The leading first moves weighed deeper, in rank order, while time lasts.
    const uint64_t seed = BoardSeed(board);
    const int beam = std::min(count, kBeam);
    long long bestValue = -1;
    int best = -1;
    for (int i = 0; i < beam; ++i) {
        if (passed()) {
            break;
        }
        const Candidate& c = candidates[order[i]];
        // A tie keeps the earlier, so the two-move answer stands unless beaten.
        const long long value = Weigh(c.after, c.points, seed);
        if (value > bestValue) {
            bestValue = value;
            best = order[i];
        }
    }
    if (best < 0) {
        return result;
    }
    const Candidate& pick = candidates[best];
    result.path.clear();
    result.path.push_back(pick.move.from);
    result.path.push_back(pick.move.to);
    if (pick.second.from >= 0) {
        result.path.push_back(pick.second.from);
        result.path.push_back(pick.second.to);
    }
    result.score = static_cast<int>(bestValue / (kValueScale * kSamples));
    result.simulations = m_nSimulations;
    return result;
}

SearchResult DeepSearchBestPath(const Board& board, bool fiveInARow,
                                std::chrono::steady_clock::time_point deadline,
                                PlayableCells playable) {
    return DeepSearch().Run(board, fiveInARow, deadline, playable);
}
