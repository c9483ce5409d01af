// Rules of the simulated game: moves, merges, explosions, falls and refills.
#include "sim/rules.h"

#include <algorithm>
#include <cstdlib>

namespace ksim {

namespace {

int Row(int cell) {
    return cell / kSide;
}
int Col(int cell) {
    return cell % kSide;
}
int At(int row, int col) {
    return row * kSide + col;
}

bool Alike(const Cell& a, const Cell& b) {
    return a.HasCrystal() && b.HasCrystal() && a.color == b.color && a.size == b.size;
}

int GrowPoints(int newSize) {
    return newSize == 2 ? kPointsMedium : (newSize == 3 ? kPointsLarge : 0);
}

// Safety bound: a cascade on a random board settles in a handful of turns.
constexpr int kMaxTurns = 128;

// The unbroken line of crystals alike with `cell` through it, along its row or
// its column: the first cell and the length.
struct Segment {
    int first = 0;
    int length = 0;
};

Segment SegmentThrough(const Grid& grid, int cell, bool alongRow) {
    if (!grid[cell].HasCrystal()) {
        return {cell, 0};
    }
    const int step = alongRow ? 1 : kSide;
    const int at = alongRow ? Col(cell) : Row(cell);
    int lo = at;
    while (lo > 0 && Alike(grid[cell - (at - lo + 1) * step], grid[cell])) {
        --lo;
    }
    int hi = at;
    while (hi < kSide - 1 && Alike(grid[cell + (hi - at + 1) * step], grid[cell])) {
        ++hi;
    }
    return {cell - (at - lo) * step, hi - lo + 1};
}

// Whether none of the segment's cells was taken yet.
bool Fresh(const std::array<bool, kCells>& taken, Segment seg, bool alongRow) {
    const int step = alongRow ? 1 : kSide;
    for (int k = 0; k < seg.length; ++k) {
        if (taken[seg.first + k * step]) {
            return false;
        }
    }
    return true;
}

// Takes the segment's cells for this merge.
void Take(std::array<bool, kCells>& taken, Segment seg, bool alongRow) {
    const int step = alongRow ? 1 : kSide;
    for (int k = 0; k < seg.length; ++k) {
        taken[seg.first + k * step] = true;
    }
}

}  // namespace

Rng::Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (m_state == 0) {
        m_state = 1;
    }
}

uint32_t Rng::Next() {
    // xorshift64*
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

DragVerdict JudgeDrag(int from, int dxCells, int dyCells) {
    DragVerdict v;
    if (from < 0 || from >= kCells) {
        v.reason = "not on the board";
        return v;
    }
    bool inMiddleCol = Col(from) == kMiddle;
    bool inMiddleRow = Row(from) == kMiddle;
    if (!inMiddleCol && !inMiddleRow) {
        v.reason = "not on the cross";
        return v;
    }
    if (dxCells == 0 && dyCells == 0) {
        v.reason = "too short";
        return v;
    }
    bool sideways = std::abs(dxCells) >= std::abs(dyCells);
    if (sideways && !inMiddleCol) {
        v.reason = "wrong direction";
        return v;
    }
    if (!sideways && !inMiddleRow) {
        v.reason = "wrong direction";
        return v;
    }
    int row = Row(from), col = Col(from);
    if (sideways) {
        col += dxCells;
    } else {
        row += dyCells;
    }
    if (row < 0 || row >= kSide || col < 0 || col >= kSide) {
        v.reason = "off the board";
        return v;
    }
    v.accepted = true;
    v.move = {from, At(row, col)};
    return v;
}

void RotateLine(Grid& grid, bool row, int line, int shift) {
    std::array<Cell, kSide> old;
    for (int i = 0; i < kSide; ++i) {
        old[i] = grid[row ? At(line, i) : At(i, line)];
    }
    for (int i = 0; i < kSide; ++i) {
        int j = ((i + shift) % kSide + kSide) % kSide;
        grid[row ? At(line, j) : At(j, line)] = old[i];
    }
}

bool MergeRuns(Grid& grid, Step& step, int& points, MergeKind kind, const DraggedLine* dragged) {
    std::array<bool, kCells> taken{};
    std::vector<int> growing;
    for (int c = 0; c < kCells; ++c) {
        if (taken[c]) {
            continue;
        }
        Segment row{c, 0};
        Segment col{c, 0};
        if (kind == MergeKind::kAcrossDragged) {
            if (dragged == nullptr || (dragged->row ? Row(c) : Col(c)) != dragged->line) {
                continue;
            }
            (dragged->row ? col : row) = SegmentThrough(grid, c, !dragged->row);
        } else {
            row = SegmentThrough(grid, c, true);
            col = SegmentThrough(grid, c, false);
        }
        if (kind == MergeKind::kCrossings) {
            if (row.length >= 3 && col.length >= 3) {
                const bool fresh = Fresh(taken, row, true) && Fresh(taken, col, false);
                Take(taken, row, true);
                Take(taken, col, false);
                if (fresh) {
                    growing.push_back(c);
                }
            }
            continue;
        }
        // One run per cell, the row's first; it grows in its middle, or where
        // it crosses the dragged line; a run that meets one already taken in
        // this merge vanishes whole.
        const bool alongRow = row.length >= 3;
        const Segment run = alongRow ? row : col;
        if (run.length < 3) {
            continue;
        }
        const bool fresh = Fresh(taken, run, alongRow);
        Take(taken, run, alongRow);
        if (fresh) {
            const int middle = run.first + ((run.length - 1) / 2) * (alongRow ? 1 : kSide);
            growing.push_back(kind == MergeKind::kAcrossDragged ? c : middle);
        }
    }
    if (std::none_of(taken.begin(), taken.end(), [](bool t) { return t; })) {
        return false;
    }
    step.kind = Step::kMerge;
    step.before = grid;
    step.vanished = {};
    step.grown = {};
    std::array<bool, kCells> grows{};
    for (int c : growing) {
        grows[c] = true;
    }
    for (int c = 0; c < kCells; ++c) {
        if (!taken[c]) {
            continue;
        }
        if (grows[c]) {
            if (grid[c].size >= 3) {
                grid[c].exploding = true;
            } else {
                grid[c].size += 1;
                points += GrowPoints(grid[c].size);
            }
            step.grown[c] = true;
        } else {
            grid[c] = Cell{};
            step.vanished[c] = true;
        }
    }
    step.after = grid;
    return true;
}

void FallAndRefill(Grid& grid, Step& step, Game& gen) {
    step.kind = Step::kFall;
    step.before = grid;
    step.fell = {};
    for (int col = 0; col < kSide; ++col) {
        int write = kSide - 1;
        for (int row = kSide - 1; row >= 0; --row) {
            const Cell cell = grid[At(row, col)];
            if (cell.HasCrystal()) {
                grid[At(write, col)] = cell;
                step.fell[At(write, col)] = write - row;
                --write;
            }
        }
        // Refills come from above the board, as if stacked there.
        int missing = write + 1;
        for (int row = write; row >= 0; --row) {
            grid[At(row, col)] = gen.RandomCrystal();
            step.fell[At(row, col)] = missing;
        }
    }
    step.after = grid;
}

bool ExplodeAll(Grid& grid, Step& step, int& points) {
    step.kind = Step::kExplode;
    step.before = grid;
    step.vanished = {};
    step.grown = {};
    bool any = false;
    for (int c = 0; c < kCells; ++c) {
        if (!grid[c].exploding) {
            continue;
        }
        any = true;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                int r = Row(c) + dr, k = Col(c) + dc;
                if (r < 0 || r >= kSide || k < 0 || k >= kSide) {
                    continue;
                }
                Cell& n = grid[At(r, k)];
                if (n.HasCrystal() && !n.exploding && n.size < 3) {
                    n.size += 1;
                    points += GrowPoints(n.size);
                    step.grown[At(r, k)] = true;
                }
            }
        }
        grid[c] = Cell{};
        step.vanished[c] = true;
    }
    step.after = grid;
    return any;
}

Game::Game(uint64_t seed, int moveLimit) : m_rng(seed), m_moveLimit(moveLimit) {
    NewGame();
}

Cell Game::RandomCrystal() {
    static constexpr char kColors[] = {'G', 'Y', 'B'};
    Cell c;
    c.color = kColors[m_rng.Below(3)];
    int roll = m_rng.Below(100);
    c.size = roll < 70 ? 1 : (roll < 93 ? 2 : 3);
    return c;
}

void Game::NewGame() {
    m_points = 0;
    m_moves = 0;
    for (int c = 0; c < kCells; ++c) {
        // Re-roll a crystal that would complete a run, so a game starts at rest.
        for (;;) {
            Cell cell = RandomCrystal();
            int r = Row(c), k = Col(c);
            bool rowRun = k >= 2 && Alike(cell, m_grid[c - 1]) && Alike(cell, m_grid[c - 2]);
            bool colRun = r >= 2 && Alike(cell, m_grid[c - 5]) && Alike(cell, m_grid[c - 10]);
            if (!rowRun && !colRun) {
                m_grid[c] = cell;
                break;
            }
        }
    }
}

MoveResult Game::Play(MoveRequest move) {
    MoveResult result;
    Step rotate;
    rotate.kind = Step::kRotate;
    rotate.before = m_grid;
    rotate.row = Row(move.from) == Row(move.to);
    rotate.line = rotate.row ? Row(move.from) : Col(move.from);
    rotate.shift = rotate.row ? Col(move.to) - Col(move.from) : Row(move.to) - Row(move.from);
    RotateLine(m_grid, rotate.row, rotate.line, rotate.shift);
    rotate.after = m_grid;
    result.steps.push_back(rotate);

    const DraggedLine dragged{rotate.row, rotate.line};
    // Merges come in turns: the first takes what the drag lined up across its
    // line; after every merge that took runs comes one for crossings alone,
    // then an ordinary one; when an ordinary turn finds nothing the board
    // rests and large crystals explode, and the turns go on after the fall.
    int turn = 0;
    for (; turn < kMaxTurns; ++turn) {
        const MergeKind kind = turn == 0       ? MergeKind::kAcrossDragged
                               : turn % 2 == 0 ? MergeKind::kCrossings
                                               : MergeKind::kOrdinary;
        Step merge;
        if (MergeRuns(m_grid, merge, result.points, kind, &dragged)) {
            result.steps.push_back(merge);
            Step fall;
            FallAndRefill(m_grid, fall, *this);
            result.steps.push_back(fall);
            continue;
        }
        if (kind != MergeKind::kOrdinary) {
            continue;
        }
        Step blast;
        if (!ExplodeAll(m_grid, blast, result.points)) {
            break;
        }
        result.steps.push_back(blast);
        Step fall;
        FallAndRefill(m_grid, fall, *this);
        result.steps.push_back(fall);
    }
    m_points += result.points;
    ++m_moves;
    return result;
}

}  // namespace ksim
