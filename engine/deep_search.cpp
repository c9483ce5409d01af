// EXPERIMENTAL rewrite
#include "engine/deep_search.h"

#include <algorithm>
#include <array>

#include "engine/movegen.h"
#include "engine/refill_odds.h"
#include "engine/run_screen.h"
#include "engine/simulate.h"

DeepSearchShape g_deepShape;

namespace {

constexpr int kMaxRedraws = 8;
constexpr int kRunLength = 3;

uint64_t BoardSeed(const Board& board) {
    constexpr uint64_t kFnvPrime = 0x100000001B3ull;
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const crystals& cell : board) {
        hash = (hash ^ static_cast<uint64_t>(cell.color)) * kFnvPrime;
        hash = (hash ^ static_cast<uint64_t>(cell.size)) * kFnvPrime;
    }
    return RefillStream(hash).Next();
}

bool Alike(const CompactCell& a, const CompactCell& b) {
    return a.HasCrystal() && b.HasCrystal() && a.size != kSizeNone && a.color == b.color &&
           a.size == b.size;
}

bool CompletesRun(const CompactBoard& board, int cell, int step) {
    const bool rows = step == 1;
    for (int start = -(kRunLength - 1); start <= 0; ++start) {
        bool run = true;
        for (int k = 0; k < kRunLength && run; ++k) {
            const int other = cell + (start + k) * step;
            const bool inLine =
                IsOnBoard(other) && (rows ? SameRow(other, cell) : SameCol(other, cell));
            run = inLine && Alike(board[other], board[cell]);
        }
        if (run) {
            return true;
        }
    }
    return false;
}

void FillRefills(CompactBoard& board, RefillDraws& draws) {
    for (int cell = kCellCount - 1; cell >= 0; --cell) {
        CompactCell& slot = board[cell];
        if (!slot.refill && !slot.marked) {
            continue;
        }
        for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
            draws.Fill(slot);
            if (!CompletesRun(board, cell, 1) && !CompletesRun(board, cell, kBoardSide)) {
                break;
            }
        }
    }
}

void FillRefillsByColumn(CompactBoard& board, uint64_t seed) {
    for (int col = 0; col < kBoardSide; ++col) {
        RefillStream column(seed + 0x632BE59BD9B4E019ull * static_cast<uint64_t>(col + 1));
        for (int row = kBoardSide - 1; row >= 0; --row) {
            const int cell = CellIndex(row, col);
            CompactCell& slot = board[cell];
            if (!slot.refill && !slot.marked) {
                continue;
            }
            for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
                column.Fill(slot);
                if (!CompletesRun(board, cell, 1) && !CompletesRun(board, cell, kBoardSide)) {
                    break;
                }
            }
        }
    }
}

// A move on a board at rest: the quick test first, the cascade only when a
// run forms.
struct Node {
    CompactBoard board;
    RunScreen screen;
    bool atRest;
};

Node MakeNode(const CompactBoard& board) {
    Node n{board, RunScreen(board), false};
    n.atRest = n.screen.AtRest();
    return n;
}

int RefillCount(const CompactBoard& b) {
    int n = 0;
    for (const CompactCell& c : b) n += c.refill ? 1 : 0;
    return n;
}

int Bonus(const CompactBoard& before, const CompactBoard& after) {
    if (g_deepShape.bonus == 0) return 0;
    const int h = RefillCount(after) - RefillCount(before);
    return (g_deepShape.bonus * h * h + 500) / 1000;
}

int Play(const Node& node, Move move, bool five, CompactBoard& after, long long& sims) {
    ++sims;
    after = node.board;
    RotateLine(after, move.from, move.to);
    if (node.atRest && !node.screen.LinesUpRun(move)) {
        return 0;
    }
    const int points = ResolveMove(after, move, five);
    return points + Bonus(node.board, after);
}

int PointsOnly(const Node& node, Move move, bool five, long long& sims) {
    ++sims;
    if (node.atRest && !node.screen.LinesUpRun(move)) {
        return 0;
    }
    CompactBoard after = node.board;
    RotateLine(after, move.from, move.to);
    const int points = ResolveMove(after, move, five);
    return points + Bonus(node.board, after);
}

// The best points over `depth` more moves (refills left empty), for each
// length 1..depth: best[k-1] = most points over k moves.
struct Best {
    int total[3] = {0, 0, 0};
};

int BestSingle(const Node& node, bool five, long long& sims) {
    int best = 0;
    for (const Move& m : LegalMoves(node.board)) {
        best = std::max(best, PointsOnly(node, m, five, sims));
    }
    return best;
}

Best Continue(const Node& node, bool five, int depth, int top, long long& sims) {
    Best best;
    CompactBoard after;
    struct Child {
        int points;
        int pair;
        Move move;
    };
    std::array<Child, kMaxMoves> children;
    int count = 0;
    for (const Move& m : LegalMoves(node.board)) {
        const int p = Play(node, m, five, after, sims);
        const Node child = MakeNode(after);
        const int next = BestSingle(child, five, sims);
        best.total[0] = std::max(best.total[0], p);
        best.total[1] = std::max(best.total[1], p + next);
        children[count++] = Child{p, p + next, m};
    }
    if (depth >= 3) {
        std::array<int, kMaxMoves> order;
        for (int i = 0; i < count; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.begin() + count,
                         [&](int a, int b) { return children[a].pair > children[b].pair; });
        const int n = std::min(count, top);
        for (int i = 0; i < n; ++i) {
            const Child& c = children[order[i]];
            const int p = Play(node, c.move, five, after, sims);
            const Node child = MakeNode(after);
            int bestPair = 0;
            CompactBoard after2;
            for (const Move& m2 : LegalMoves(child.board)) {
                const int p2 = Play(child, m2, five, after2, sims);
                const Node grand = MakeNode(after2);
                bestPair = std::max(bestPair, p2 + BestSingle(grand, five, sims));
            }
            best.total[2] = std::max(best.total[2], p + bestPair);
        }
    }
    return best;
}

// Stored value of a board: what its medium and large crystals, and the
// refills to come, are worth in later moves; in tenths of points.
int Phi(const CompactBoard& b) {
    int v = 0;
    for (const CompactCell& c : b) {
        if (c.refill) {
            v += g_deepShape.phiHole;
        } else if (c.color != kColorNone) {
            v += c.size == kSizeMedium ? g_deepShape.phiMedium
                                       : (c.size == kSizeLarge ? g_deepShape.phiLarge : 0);
        }
    }
    return v * g_deepShape.lambda / 100;
}

// Tenths of points: 10 x points + shaped stored value after the move.
struct Shaped {
    long long single = 0;  // best over one more move: 10 p2 + Phi(B2)
    long long pair = 0;    // best over two more: 10 (p2 + p3) + Phi(B3)
};

Shaped ContinueShaped(const Node& node, bool five, long long& sims) {
    Shaped best;
    best.single = best.pair = -1000000000;
    CompactBoard after;
    CompactBoard leaf;
    for (const Move& m : LegalMoves(node.board)) {
        const int p2 = Play(node, m, five, after, sims);
        const Node child = MakeNode(after);
        const int phi2 = Phi(after);
        best.single = std::max<long long>(best.single, 10LL * p2 + phi2);
        long long bestLeaf = phi2;  // a move that forms nothing keeps the counts
        for (const Move& m3 : LegalMoves(child.board)) {
            ++sims;
            if (child.atRest && !child.screen.LinesUpRun(m3)) {
                continue;
            }
            leaf = child.board;
            RotateLine(leaf, m3.from, m3.to);
            const int p3 = ResolveMove(leaf, m3, five);
            bestLeaf = std::max<long long>(bestLeaf, 10LL * p3 + Phi(leaf));
        }
        best.pair = std::max<long long>(best.pair, 10LL * p2 + bestLeaf);
    }
    if (best.single < -100000000) {
        best.single = best.pair = 0;
    }
    return best;
}

struct Candidate {
    Move move{-1, -1};
    CompactBoard after{};
    int points = 0;
    int rank = 0;
    Move second{-1, -1};
};

}  // namespace

void DeepSearch::WeighSample(Move move, int firstPoints, int sample, RefillSamples& samples,
                             Sums& sums) {
    const DeepSearchShape& shape = g_deepShape;
    samples.Begin(sample);
    sums.n += 1;
    if (shape.valuation == 3) {
        const long long phi0 = Phi(m_root);
        CompactBoard filled = m_after;
        FillRefills(filled, samples);
        const Shaped next = ContinueShaped(MakeNode(filled), m_bFiveInARow, m_nSimulations);
        sums.s[0] += 10LL * firstPoints + Phi(filled) - phi0;
        sums.s[1] += 10LL * firstPoints + next.single - phi0;
        sums.s[2] += 10LL * firstPoints + next.pair - phi0;
        return;
    }
    CompactBoard filled;
    int first = firstPoints;
    if (shape.cascadeRefills) {
        filled = m_root;
        RotateLine(filled, move.from, move.to);
        first = ResolveMoveDrawingRefills(filled, move, m_bFiveInARow, samples);
        ++m_nSimulations;
    } else if (shape.crn) {
        filled = m_after;
        FillRefillsByColumn(filled, m_seed + static_cast<uint64_t>(sample) * 0xD1B54A32D192ED03ull);
    } else {
        filled = m_after;
        FillRefills(filled, samples);
    }
    const Best next =
        Continue(MakeNode(filled), m_bFiveInARow, shape.depth, shape.top, m_nSimulations);
    sums.s[0] += first;
    sums.s[1] += first + next.total[0];
    sums.s[2] += first + next.total[1];
    sums.s[3] += first + next.total[2];
}

long long DeepSearch::ValueOf(const Sums& sums) const {
    const DeepSearchShape& shape = g_deepShape;
    if (shape.valuation == 3) {
        return std::max({6 * sums.s[0], 3 * sums.s[1], 2 * sums.s[2]});
    }
    const int moves = shape.depth;
    const long long scale = 12;
    if (shape.valuation == 1) {
        return scale * sums.s[moves];
    }
    if (shape.valuation == 2) {
        long long best = scale * sums.s[0] - scale * sums.n * shape.rho;
        for (int k = 1; k <= moves; ++k) {
            best = std::max(best, scale * sums.s[k] - scale * sums.n * shape.rho * (k + 1));
        }
        return best;
    }
    long long best = scale * sums.s[0];
    for (int k = 1; k <= moves; ++k) {
        best = std::max(best, scale / (k + 1) * sums.s[k]);
    }
    return best;
}

SearchResult DeepSearch::Run(const Board& board, bool fiveInARow,
                             std::chrono::steady_clock::time_point deadline,
                             PlayableCells playable, RefillSamples* given) {
    m_bFiveInARow = fiveInARow;
    m_nSimulations = 0;
    SearchResult result = SearchBestPath(board, fiveInARow, playable);
    m_nSimulations = result.simulations;
    if (result.path.size() < 2 || std::chrono::steady_clock::now() >= deadline) {
        return result;
    }
    const Move chosen{result.path[0], result.path[1]};
    m_root = ToCompactBoard(board);
    const Node root = MakeNode(m_root);

    std::array<Candidate, kMaxMoves> candidates;
    int count = 0;
    for (const Move& move : LegalMoves(m_root)) {
        if (!IsPlayable(playable, move)) {
            continue;
        }
        Candidate& c = candidates[count++];
        c.move = move;
        c.points = Play(root, move, fiveInARow, c.after, m_nSimulations);
        const Node child = MakeNode(c.after);
        int bestNext = -1;
        for (const Move& next : LegalMoves(c.after)) {
            const int points = PointsOnly(child, next, fiveInARow, m_nSimulations);
            if (points >= bestNext) {
                bestNext = points;
                c.second = next;
            }
        }
        c.rank = std::max(2 * c.points, c.points + std::max(bestNext, 0));
    }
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

    m_seed = BoardSeed(board);
    SeededSamples seeded(m_seed, g_deepShape.samples);
    RefillSamples& samples = given != nullptr ? *given : seeded;
    const int beam = g_deepShape.beam > 0 ? std::min(count, g_deepShape.beam) : count;
    long long bestValue = -1;
    int best = -1;
    if (g_deepShape.keep > 0) {
        // Stage 1: every candidate on sample 0; stage 2: the best (the two-move
        // answer among them) on the rest.
        std::array<Sums, kMaxMoves> sums{};
        std::array<long long, kMaxMoves> first{};
        for (int i = 0; i < count; ++i) {
            const Candidate& c = candidates[order[i]];
            m_after = c.after;
            WeighSample(c.move, c.points, 0, samples, sums[i]);
            first[i] = ValueOf(sums[i]);
        }
        std::array<int, kMaxMoves> second;
        for (int i = 0; i < count; ++i) second[i] = i;
        std::stable_sort(second.begin() + 1, second.begin() + count,
                         [&](int a, int b) { return first[a] > first[b]; });
        const int keep = std::min(count, g_deepShape.keep);
        for (int j = 0; j < keep; ++j) {
            const int i = second[j];
            const Candidate& c = candidates[order[i]];
            m_after = c.after;
            for (int sIdx = 1; sIdx < samples.Count(); ++sIdx) {
                WeighSample(c.move, c.points, sIdx, samples, sums[i]);
            }
            const long long value = ValueOf(sums[i]);
            if (value > bestValue) {
                bestValue = value;
                best = order[i];
            }
        }
    } else {
    for (int i = 0; i < beam; ++i) {
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        const Candidate& c = candidates[order[i]];
        m_after = c.after;
        Sums sums;
        for (int sIdx = 0; sIdx < samples.Count(); ++sIdx) {
            WeighSample(c.move, c.points, sIdx, samples, sums);
        }
        const long long value = ValueOf(sums);
        if (value > bestValue) {
            bestValue = value;
            best = order[i];
        }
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
    result.score = static_cast<int>(bestValue / ((g_deepShape.valuation == 3 ? 60 : 12) * samples.Count()));
    result.simulations = m_nSimulations;
    return result;
}

SearchResult DeepSearchBestPath(const Board& board, bool fiveInARow,
                                std::chrono::steady_clock::time_point deadline,
                                PlayableCells playable) {
    return DeepSearch().Run(board, fiveInARow, deadline, playable);
}
