#include "engine/refill_draw.h"

#include "engine/refill_odds.h"

namespace {

// Draws at the game's odds before the fixed order takes over.
constexpr int kMaxRedraws = 8;
constexpr int kRunLength = 3;
constexpr int kRefillSizes[] = {kSizeSmall, kSizeMedium, kSizeLarge};
constexpr int kRefillSizeCount = 3;

bool Alike(const crystals& a, const crystals& b) {
    return a.HasCrystal() && b.HasCrystal() && a.size != kSizeNone && a.color == b.color &&
           a.size == b.size;
}

// Whether cell completes a run of three along the line through it with step.
bool CompletesRunAlong(const Board& board, int cell, int step) {
    const bool rows = step == 1;
    for (int start = -(kRunLength - 1); start <= 0; ++start) {
        bool run = true;
        for (int k = 0; k < kRunLength && run; ++k) {
            const int other = cell + (start + k) * step;
            const bool inLine = IsOnBoard(other) && (rows ? SameRow(other, cell)
                                                          : SameCol(other, cell));
            run = inLine && Alike(board[other], board[cell]);
        }
        if (run) {
            return true;
        }
    }
    return false;
}

int ColorIndex(int color) {
    for (int i = 0; i < kRefillColorCount; ++i) {
        if (kRefillColors[i] == color) {
            return i;
        }
    }
    return 0;
}

int SizeIndex(int size) {
    for (int i = 0; i < kRefillSizeCount; ++i) {
        if (kRefillSizes[i] == size) {
            return i;
        }
    }
    return 0;
}

// A row forbids at most two crystals (the pair on each side, or the pair
// around the cell) and so does a column: one of the nine always fits.
void TakeFirstThatFits(Board& board, int cell) {
    crystals& slot = board[cell];
    const int kinds = kRefillColorCount * kRefillSizeCount;
    const int from = ColorIndex(slot.color) * kRefillSizeCount + SizeIndex(slot.size);
    for (int step = 1; step <= kinds; ++step) {
        const int kind = (from + step) % kinds;
        slot.color = kRefillColors[kind / kRefillSizeCount];
        slot.size = kRefillSizes[kind % kRefillSizeCount];
        if (!CompletesRun(board, cell)) {
            return;
        }
    }
}

}  // namespace

bool CompletesRun(const Board& board, int cell) {
    return CompletesRunAlong(board, cell, 1) || CompletesRunAlong(board, cell, kBoardSide);
}

void FillRefills(Board& board, DrawStream& draws) {
    for (int cell = kCellCount - 1; cell >= 0; --cell) {
        crystals& slot = board[cell];
        if (!slot.refill && !slot.marked) {
            continue;
        }
        bool fits = false;
        for (int attempt = 0; attempt < kMaxRedraws && !fits; ++attempt) {
            slot = crystals{};
            slot.color = kRefillColors[draws.Below(kRefillColorCount)];
            slot.size = RefillSize(draws.Below(kRefillShareWhole));
            fits = !CompletesRun(board, cell);
        }
        if (!fits) {
            TakeFirstThatFits(board, cell);
        }
    }
}
