// The game's rules as the engine plays them: runs, growth, falls and explosions.
// The pass rules are the game's own, quirks included (crossing passes, where a
// growth entry lands, the order of diagonal falls); the search depends on
// matching the game, so do not "simplify" them.
#include "engine/simulate.h"

#include <array>


namespace {

struct GrowthEntry {
    int cell;
    int newSize;
};

// At most one entry per unmarked cell per pass.
struct GrowthList {
    std::array<GrowthEntry, kCellCount> entries{};
    int count = 0;

    void Add(int cell, int newSize) {
        if (count < kCellCount) {
            entries[count++] = GrowthEntry{cell, newSize};
        }
    }
};

int LineStep(LineDirection dir) { return dir == LineDirection::Row ? 1 : kBoardSide; }

template <typename Cell>
bool SameKind(const Cell& a, const Cell& b) {
    return a.color == b.color && a.size == b.size;
}

template <typename B>
void RotateOnce(B& board, int first, int step, bool towardHigher) {
    const int last = first + step * (kBoardSide - 1);
    if (towardHigher) {
        const auto carried = board[last];
        for (int cell = last; cell != first; cell -= step) {
            board[cell] = board[cell - step];
        }
        board[first] = carried;
    } else {
        const auto carried = board[first];
        for (int cell = first; cell != last; cell += step) {
            board[cell] = board[cell + step];
        }
        board[last] = carried;
    }
}

int PointsForGrowth(int newSize) {
    if (newSize == kSizeMedium) {
        return kPointsMedium;
    }
    if (newSize == kSizeLarge) {
        return kPointsLarge;
    }
    return 0;
}

template <typename Cell>
bool IsFallSource(const Cell& cell) {
    return cell.color != kColorNone && cell.color != kColorVacated;
}

template <typename B>
void FallInto(B& board, int hole, int source) {
    board[hole] = board[source];
    board[source].color = kColorVacated;
    board[source].marked = true;
}

template <typename B>
bool IsColumnBlockedAboveOf(const B& board, int cell);

// One sweep from the bottom; returns whether anything fell.
template <typename B>
bool CollapseSweep(B& board) {
    bool moved = false;
    for (int i = kCellCount - 1; i >= 0; --i) {
        const auto& cell = board[i];
        if (!cell.marked || cell.color == kColorNone) {
            continue;
        }
        const int above = i - kBoardSide;
        if (above >= 0 && IsFallSource(board[above])) {
            FallInto(board, i, above);
            moved = true;
            continue;
        }
        if (!IsColumnBlockedAboveOf(board, i)) {
            continue;
        }
        const int aboveRight = i - (kBoardSide - 1);
        const int aboveLeft = i - (kBoardSide + 1);
        if (ColOf(i) != kBoardSide - 1 && aboveRight >= 0 && IsFallSource(board[aboveRight]) &&
            !board[i + 1].marked) {
            FallInto(board, i, aboveRight);
            moved = true;
        } else if (ColOf(i) != 0 && aboveLeft >= 0 && IsFallSource(board[aboveLeft]) &&
                   !board[i - 1].marked) {
            FallInto(board, i, aboveLeft);
            moved = true;
        }
    }
    return moved;
}

// Run lengths of three or more through every cell along rows and columns (0
// where a cell is in no such run). Marks do not change lengths, so one
// measurement serves a whole pass; only the overlap flags, which depend on
// marks, are taken from CountRun at the moment a run is used.
struct RunLengths {
    std::array<int, kCellCount> row{};
    std::array<int, kCellCount> col{};
};

// Returns whether the line holds a run.
bool MeasureLine(const std::array<int, kCellCount>& kind, int first, int step,
                 std::array<int, kCellCount>& out) {
    // Any run of three in a line of five holds its middle cell.
    const int middle = kind[first + 2 * step];
    const bool left = kind[first + step] == middle;
    const bool right = kind[first + 3 * step] == middle;
    const bool hasRun = middle != 0 && ((left && (right || kind[first] == middle)) ||
                                        (right && kind[first + 4 * step] == middle));
    if (!hasRun) {
        return false;
    }
    int lo = 2;
    while (lo > 0 && kind[first + (lo - 1) * step] == middle) {
        --lo;
    }
    int hi = 2;
    while (hi < kBoardSide - 1 && kind[first + (hi + 1) * step] == middle) {
        ++hi;
    }
    for (int k = lo; k <= hi; ++k) {
        out[first + k * step] = hi - lo + 1;
    }
    return true;
}

// Measures only the directions that count: all in later passes, one in pass 0.
// Returns whether any run was found.
template <typename B>
bool MeasureRuns(const B& board, bool rows, bool cols, RunLengths& runs) {
    std::array<int, kCellCount> kind;
    for (int i = 0; i < kCellCount; ++i) {
        kind[i] = KindOf(board[i]);
    }
    bool any = false;
    for (int line = 0; line < kBoardSide; ++line) {
        if (rows && MeasureLine(kind, CellIndex(line, 0), 1, runs.row)) {
            any = true;
        }
        if (cols && MeasureLine(kind, CellIndex(0, line), kBoardSide, runs.col)) {
            any = true;
        }
    }
    return any;
}

bool IsInMovedLine(int cell, Move move, bool rowMove) {
    return rowMove ? SameRow(cell, move.from) : SameCol(cell, move.from);
}

template <typename B>
void RotateLineOf(B& board, int from, int to) {
    if (SameRow(from, to)) {
        const int first = CellIndex(RowOf(from), 0);
        const int steps = to > from ? to - from : from - to;
        for (int s = 0; s < steps; ++s) {
            RotateOnce(board, first, 1, to > from);
        }
    } else {
        const int first = ColOf(from);
        const int steps = (to > from ? to - from : from - to) / kBoardSide;
        for (int s = 0; s < steps; ++s) {
            RotateOnce(board, first, kBoardSide, to > from);
        }
    }
}

template <typename B>
int CountRunOf(B& board, int start, LineDirection dir, bool mark, bool& overlap) {
    const auto origin = board[start];
    if (origin.color == kColorNone || origin.size == kSizeNone) {
        return 0;
    }
    const int step = LineStep(dir);
    auto sameLine = [dir](int a, int b) {
        return dir == LineDirection::Row ? SameRow(a, b) : SameCol(a, b);
    };
    int first = start;
    while (IsOnBoard(first - step) && sameLine(first - step, start) &&
           SameKind(board[first - step], origin)) {
        first -= step;
    }
    int last = start;
    while (IsOnBoard(last + step) && sameLine(last + step, start) &&
           SameKind(board[last + step], origin)) {
        last += step;
    }
    int length = 0;
    for (int cell = first; cell <= last; cell += step) {
        ++length;
        if (board[cell].marked) {
            overlap = true;
        }
        if (mark) {
            board[cell].marked = true;
        }
    }
    return length;
}

template <typename B>
void CollapseOf(B& board);
template <typename B>
int ExplodeOf(B& board);

// The cascade; settle runs after every Collapse (the game drops its new
// crystals in at once, where the plain model leaves the cells empty).
template <typename B, typename Settle>
int Cascade(B& board, Move move, bool fiveInARow, Settle settle) {
    const bool rowMove = SameRow(move.from, move.to);
    int points = 0;
    int runBonus = 0;
    GrowthList growth;

    for (int pass = 0;; ++pass) {
        // 1. One pass over the board, looking for runs.
        bool matched = false;
        growth.count = 0;
        const bool crossingPass = pass >= 2 && pass % 2 == 0;
        RunLengths runs;
        const bool anyRun = MeasureRuns(board, pass != 0 || !rowMove, pass != 0 || rowMove, runs);
        for (int idx = 0; anyRun && idx < kCellCount; ++idx) {
            if (board[idx].marked) {
                continue;
            }
            int h = runs.row[idx];
            int v = runs.col[idx];
            if (pass == 0) {
                // The first pass only counts runs across the line that moved.
                if (!IsInMovedLine(idx, move, rowMove)) {
                    continue;
                }
            }
            if (h < 3 && v < 3) {
                continue;
            }
            // Overlaps are judged before this cell marks anything.
            bool oh = false;
            bool ov = false;
            if (h >= 3) {
                CountRunOf(board, idx, LineDirection::Row, false, oh);
            }
            if (v >= 3) {
                CountRunOf(board, idx, LineDirection::Column, false, ov);
            }
            const int newSize = board[idx].size + 1;

            if (crossingPass) {
                if (h >= 3 && v >= 3) {
                    bool ignored = false;
                    CountRunOf(board, idx, LineDirection::Row, true, ignored);
                    CountRunOf(board, idx, LineDirection::Column, true, ignored);
                    if (!oh && !ov) {
                        growth.Add(idx, newSize);
                    }
                    matched = true;
                }
                continue;
            }

            int runLength = 0;
            bool ignored = false;
            if (h >= 3) {
                CountRunOf(board, idx, LineDirection::Row, true, ignored);
                if (!oh) {
                    growth.Add(pass == 0 ? idx : idx + (h - 1) / 2, newSize);
                }
                runLength = h;
            } else if (v >= 3) {
                CountRunOf(board, idx, LineDirection::Column, true, ignored);
                if (!ov) {
                    growth.Add(pass == 0 ? idx : idx + kBoardSide * ((v - 1) / 2), newSize);
                }
                runLength = v;
            } else {
                continue;
            }
            if (runBonus == 0) {
                runBonus = fiveInARow && runLength >= kFiveInARowLength ? kFiveInARowBonus
                                                                         : kRunBonus;
            }
            matched = true;
        }

        // 2. Merge the runs of this pass and let the board settle.
        if (matched) {
            for (int i = 0; i < growth.count; ++i) {
                points += PointsForGrowth(growth.entries[i].newSize);
            }
            for (int i = 0; i < growth.count; ++i) {
                const GrowthEntry& entry = growth.entries[i];
                if (!IsOnBoard(entry.cell)) {
                    continue;  // cannot happen for an entry without overlap; kept safe
                }
                auto& cell = board[entry.cell];
                if (entry.newSize <= kSizeLarge) {
                    cell.size = entry.newSize;
                } else {
                    cell.exploding = true;
                }
                cell.marked = false;
            }
            CollapseOf(board);
            settle(board);
        }

        // 3. Even passes always go on; an odd pass without a run ends the loop,
        //    unless an explosion stirs the board again.
        if (pass % 2 == 0 || matched) {
            continue;
        }
        const int explosionPoints = ExplodeOf(board);
        if (explosionPoints == 0) {
            break;
        }
        CollapseOf(board);
        settle(board);
        points += explosionPoints;
    }
    return runBonus + points;
}

template <typename B>
void CollapseOf(B& board) {
    while (CollapseSweep(board)) {
    }
    // Vacated cells, then cells still marked, become refills: one pass does
    // both, as a vacated cell is marked too and each is emptied alike.
    for (auto& cell : board) {
        if (cell.color == kColorVacated || cell.marked) {
            cell.Reset();
            cell.refill = true;
        }
    }
}

template <typename B>
bool IsColumnBlockedAboveOf(const B& board, int cell) {
    for (int above = cell - kBoardSide; above >= 0; above -= kBoardSide) {
        if (board[above].color == kColorNone && !board[above].refill) {
            return true;
        }
    }
    return false;
}

template <typename B>
int ExplodeOf(B& board) {
    int points = 0;
    for (int j = 0; j < kCellCount; ++j) {
        if (!board[j].exploding) {
            continue;
        }
        for (int k = 0; k < kCellCount; ++k) {
            if (InBlock(j, k) && board[k].size < kSizeLarge) {
                board[k].size += 1;
                points += PointsForGrowth(board[k].size);
            }
        }
        board[j].exploding = false;
        board[j].marked = true;
    }
    return points;
}

template <typename B>
int ResolveDrawing(B& board, Move move, bool fiveInARow, RefillDraws& draws) {
    return Cascade(board, move, fiveInARow, [&draws](B& settled) {
        // In the game's order: column by column, each from its lowest empty
        // cell up.
        for (int col = 0; col < kBoardSide; ++col) {
            for (int row = kBoardSide - 1; row >= 0; --row) {
                auto& cell = settled[CellIndex(row, col)];
                if (cell.refill) {
                    draws.Fill(cell);
                }
            }
        }
    });
}

}  // namespace

void RotateLine(Board& board, int from, int to) { RotateLineOf(board, from, to); }
void RotateLine(CompactBoard& board, int from, int to) { RotateLineOf(board, from, to); }

int CountRun(Board& board, int start, LineDirection dir, bool mark, bool& overlap) {
    return CountRunOf(board, start, dir, mark, overlap);
}

int ResolveMove(Board& board, Move move, bool fiveInARow) {
    return Cascade(board, move, fiveInARow, [](Board&) {});
}
int ResolveMove(CompactBoard& board, Move move, bool fiveInARow) {
    return Cascade(board, move, fiveInARow, [](CompactBoard&) {});
}

int ResolveMoveDrawingRefills(Board& board, Move move, bool fiveInARow, RefillDraws& draws) {
    return ResolveDrawing(board, move, fiveInARow, draws);
}
int ResolveMoveDrawingRefills(CompactBoard& board, Move move, bool fiveInARow,
                              RefillDraws& draws) {
    return ResolveDrawing(board, move, fiveInARow, draws);
}

void Collapse(Board& board) { CollapseOf(board); }

bool IsColumnBlockedAbove(const Board& board, int cell) {
    return IsColumnBlockedAboveOf(board, cell);
}

int Explode(Board& board) { return ExplodeOf(board); }
