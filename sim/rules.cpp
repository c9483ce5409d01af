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

// Safety bound: a cascade on a random board settles in a handful of rounds.
constexpr int kMaxRounds = 64;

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

bool MergeRuns(Grid& grid, Step& step, int& points) {
    // Every maximal segment of three or more alike, rows first, then columns.
    std::vector<std::vector<int>> runs;
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < kSide; ++line) {
            auto cellAt = [&](int k) { return pass == 0 ? At(line, k) : At(k, line); };
            int i = 0;
            while (i < kSide) {
                int j = i + 1;
                while (j < kSide && Alike(grid[cellAt(i)], grid[cellAt(j)])) {
                    ++j;
                }
                if (j - i >= 3) {
                    std::vector<int> run;
                    for (int k = i; k < j; ++k) {
                        run.push_back(cellAt(k));
                    }
                    runs.push_back(run);
                }
                i = j;
            }
        }
    }
    if (runs.empty()) {
        return false;
    }
    // Runs that share a crystal merge as one: that shared crystal is the one that grows.
    std::array<int, kCells> runsThrough{};
    for (const auto& run : runs) {
        for (int c : run) {
            ++runsThrough[c];
        }
    }
    std::vector<int> group(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        group[r] = static_cast<int>(r);
    }
    for (size_t a = 0; a < runs.size(); ++a) {
        for (size_t b = a + 1; b < runs.size(); ++b) {
            for (int c : runs[b]) {
                if (std::find(runs[a].begin(), runs[a].end(), c) != runs[a].end()) {
                    int from = group[b], to = group[a];
                    for (int& g : group) {
                        if (g == from) {
                            g = to;
                        }
                    }
                }
            }
        }
    }
    std::array<bool, kCells> inRun{};
    std::array<bool, kCells> keep{};
    for (size_t r = 0; r < runs.size(); ++r) {
        if (group[r] != static_cast<int>(r)) {
            continue;
        }
        int keepCell = runs[r][(runs[r].size() - 1) / 2];
        for (size_t q = 0; q < runs.size(); ++q) {
            if (group[q] != static_cast<int>(r)) {
                continue;
            }
            for (int c : runs[q]) {
                inRun[c] = true;
                if (runsThrough[c] > 1) {
                    keepCell = c;
                }
            }
        }
        keep[keepCell] = true;
    }
    step.kind = Step::kMerge;
    step.before = grid;
    step.vanished = {};
    step.grown = {};
    for (int c = 0; c < kCells; ++c) {
        if (!inRun[c]) {
            continue;
        }
        if (keep[c]) {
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
        points += kPointsExplosion;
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

    for (int round = 0; round < kMaxRounds; ++round) {
        Step merge;
        if (MergeRuns(m_grid, merge, result.points)) {
            result.steps.push_back(merge);
            Step fall;
            FallAndRefill(m_grid, fall, *this);
            result.steps.push_back(fall);
            continue;
        }
        // The board rests: large crystals left by runs of large ones explode now.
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
