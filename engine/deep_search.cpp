// The deeper search. The two-move search counts every cell the game refills as
// empty, so past its first move it plans on a board with holes that the game
// never shows. Here first moves are weighed again on boards whose refilled
// cells hold crystals drawn at the game's odds, with two more moves planned on
// each, and the board a path leaves is valued too: medium and large crystals
// and cells about to refill are what later moves are made of.
//
// Every first move is screened on one sample; the best few (the two-move
// answer always among them, first) are weighed on the rest. Every first move
// meets the same draws, so their difference is the moves', not the draws'.
#include "engine/deep_search.h"

#include <algorithm>
#include <array>

#include "engine/movegen.h"
#include "engine/run_screen.h"
#include "engine/simulate.h"

namespace {

// Values are in tenths of points, so that a stored value finer than a point
// counts; the path values are averages over one, two or three moves, and
// this multiple of them keeps them whole.
constexpr long long kTenths = 10;
constexpr long long kValueScale = 6;
constexpr int kPercent = 100;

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

// A board with its quick run test: on a board at rest a move that lines up
// no run scores nothing and needs no cascade.
struct Node {
    explicit Node(const CompactBoard& b) : board(b), screen(b), atRest(screen.AtRest()) {}

    CompactBoard board;
    RunScreen screen;
    bool atRest;
};

bool DoesNothing(const Node& node, Move move) {
    return node.atRest && !node.screen.LinesUpRun(move);
}

int Play(const Node& node, Move move, bool fiveInARow, CompactBoard& after,
         long long& simulations) {
    ++simulations;
    after = node.board;
    RotateLine(after, move.from, move.to);
    return DoesNothing(node, move) ? 0 : ResolveMove(after, move, fiveInARow);
}

int PointsOf(const Node& node, Move move, bool fiveInARow, long long& simulations) {
    if (DoesNothing(node, move)) {
        ++simulations;
        return 0;
    }
    CompactBoard after;
    return Play(node, move, fiveInARow, after, simulations);
}

int StoredValue(const CompactBoard& board, const DeepSearchShape& shape) {
    int value = 0;
    for (const CompactCell& cell : board) {
        if (cell.refill) {
            value += shape.refillValue;
        } else if (cell.size == kSizeMedium) {
            value += shape.mediumValue;
        } else if (cell.size == kSizeLarge) {
            value += shape.largeValue;
        }
    }
    return value * shape.storedPercent / kPercent;
}

// The best one more move and the best two more moves from a board whose
// refills stay empty after them, each as its points in tenths and the stored
// value of the board it leaves.
struct Continuation {
    long long one = 0;
    long long two = 0;
};

Continuation BestContinuation(const Node& node, bool fiveInARow, const DeepSearchShape& shape,
                              long long& simulations) {
    const long long unchanged = StoredValue(node.board, shape);
    // Where no move is left the board stays as it is.
    Continuation best{unchanged, unchanged};
    bool any = false;
    CompactBoard after;
    CompactBoard leaf;
    for (const Move& move : LegalMoves(node.board)) {
        const int points = Play(node, move, fiveInARow, after, simulations);
        const Node child(after);
        const long long stored = StoredValue(after, shape);
        // A move that lines up nothing leaves the stored value as it is.
        long long bestLeaf = stored;
        for (const Move& next : LegalMoves(child.board)) {
            ++simulations;
            if (DoesNothing(child, next)) {
                continue;
            }
            leaf = child.board;
            RotateLine(leaf, next.from, next.to);
            const int nextPoints = ResolveMove(leaf, next, fiveInARow);
            bestLeaf = std::max(bestLeaf, kTenths * nextPoints + StoredValue(leaf, shape));
        }
        const long long one = kTenths * points + stored;
        const long long two = kTenths * points + bestLeaf;
        best.one = any ? std::max(best.one, one) : one;
        best.two = any ? std::max(best.two, two) : two;
        any = true;
    }
    return best;
}

struct Candidate {
    Move move{-1, -1};
    CompactBoard after{};
    int points = 0;
    int rank = 0;  // the two-move value, doubled: max(2 first, first + best second)
    Move second{-1, -1};
};

}  // namespace

void DeepSearch::WeighSample(Move move, const CompactBoard& after, int firstPoints, int sample,
                             Sums& sums) {
    m_pSamples->Begin(sample);
    CompactBoard filled;
    int first = firstPoints;
    if (m_shape.dropInAsTheGame) {
        filled = m_root;
        RotateLine(filled, move.from, move.to);
        first = ResolveMoveDrawingRefills(filled, move, m_bFiveInARow, *m_pSamples);
        ++m_nSimulations;
    } else {
        filled = after;
        FillRefills(filled, *m_pSamples);
    }
    const Continuation next =
        BestContinuation(Node(filled), m_bFiveInARow, m_shape, m_nSimulations);
    const long long gained = kTenths * first - m_nRootStored;
    sums.afterOne += gained + StoredValue(filled, m_shape);
    sums.afterTwo += gained + next.one;
    sums.afterThree += gained + next.two;
}

long long DeepSearch::ValueOf(const Sums& sums) {
    return std::max({kValueScale * sums.afterOne, kValueScale / 2 * sums.afterTwo,
                     kValueScale / 3 * sums.afterThree});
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
    m_root = ToCompactBoard(board);
    m_nRootStored = StoredValue(m_root, m_shape);
    const Node root(m_root);

    // 2. Every first move with its two-move value; the two-move answer leads.
    std::array<Candidate, kMaxMoves> candidates;
    int count = 0;
    for (const Move& move : LegalMoves(m_root)) {
        if (!IsPlayable(playable, move)) {
            continue;
        }
        Candidate& c = candidates[count++];
        c.move = move;
        c.points = Play(root, move, fiveInARow, c.after, m_nSimulations);
        const Node child(c.after);
        int bestNext = -1;
        for (const Move& next : LegalMoves(c.after)) {
            const int points = PointsOf(child, next, fiveInARow, m_nSimulations);
            if (points >= bestNext) {
                bestNext = points;
                c.second = next;
            }
        }
        c.rank = std::max(2 * c.points, c.points + std::max(bestNext, 0));
    }
    // Equal ranks keep move order, so the order is the same on every run.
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

    SeededSamples seeded(BoardSeed(board), m_shape.samples);
    m_pSamples = m_pRefills != nullptr ? m_pRefills : &seeded;
    const int samples = m_pSamples->Count();
    std::array<Sums, kMaxMoves> sums{};

    // 3. Screened: every first move on the first sample, and the finalists
    // in the order of that value, the two-move answer still first.
    int firstSample = 0;
    if (m_shape.screened) {
        std::array<long long, kMaxMoves> screen{};
        for (int i = 0; i < count; ++i) {
            const Candidate& c = candidates[order[i]];
            WeighSample(c.move, c.after, c.points, 0, sums[order[i]]);
            screen[order[i]] = ValueOf(sums[order[i]]);
        }
        std::stable_sort(order.begin() + 1, order.begin() + count,
                         [&](int a, int b) { return screen[a] > screen[b]; });
        firstSample = 1;
    }

    // 4. The finalists weighed on every sample, in order, while time lasts.
    const int finalists = std::min(count, m_shape.finalists);
    long long bestValue = -1;
    int best = -1;
    for (int i = 0; i < finalists; ++i) {
        if (passed()) {
            break;
        }
        const int index = order[i];
        const Candidate& c = candidates[index];
        for (int s = firstSample; s < samples; ++s) {
            WeighSample(c.move, c.after, c.points, s, sums[index]);
        }
        // A tie keeps the earlier, so the two-move answer stands unless beaten.
        const long long value = ValueOf(sums[index]);
        if (best < 0 || value > bestValue) {
            bestValue = value;
            best = index;
        }
    }
    m_pSamples = nullptr;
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
    result.score = static_cast<int>(bestValue / (kValueScale * kTenths * samples));
    result.simulations = m_nSimulations;
    return result;
}

SearchResult DeepSearchBestPath(const Board& board, bool fiveInARow,
                                std::chrono::steady_clock::time_point deadline,
                                PlayableCells playable) {
    return DeepSearch().Run(board, fiveInARow, deadline, playable);
}
