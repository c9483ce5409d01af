#include "engine/refill_draw.h"

#include "engine/refill_odds.h"

namespace {

// Draws at the game's odds before the fixed order takes over.
constexpr int kMaxRedraws = 8;
constexpr int kRunLength = 3;
constexpr int kRefillSizes[] = {kSizeSmall, kSizeMedium, kSizeLarge};
constexpr int kRefillSizeCount = 3;

template <typename Cell>
bool Alike(const Cell& a, const Cell& b) {
    return a.HasCrystal() && b.HasCrystal() && a.size != kSizeNone && a.color == b.color &&
           a.size == b.size;
}

// Whether cell completes a run of three along the line through it with step.
template <typename B>
bool CompletesRunAlong(const B& board, int cell, int step) {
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

template <typename B>
bool CompletesRunOf(const B& board, int cell) {
    return CompletesRunAlong(board, cell, 1) || CompletesRunAlong(board, cell, kBoardSide);
}

// A row forbids at most two crystals (the pair on each side, or the pair
// around the cell) and so does a column: one of the nine always fits.
template <typename B>
void TakeFirstThatFits(B& board, int cell) {
    auto& slot = board[cell];
    const int kinds = kRefillColorCount * kRefillSizeCount;
    const int from = ColorIndex(slot.color) * kRefillSizeCount + SizeIndex(slot.size);
    for (int step = 1; step <= kinds; ++step) {
        const int kind = (from + step) % kinds;
        slot.color = static_cast<decltype(slot.color)>(kRefillColors[kind / kRefillSizeCount]);
        slot.size = static_cast<decltype(slot.size)>(kRefillSizes[kind % kRefillSizeCount]);
        if (!CompletesRunOf(board, cell)) {
            return;
        }
    }
}

template <typename B>
void FillRefillsOf(B& board, RefillDraws& draws) {
    for (int cell = kCellCount - 1; cell >= 0; --cell) {
        auto& slot = board[cell];
        if (!slot.refill && !slot.marked) {
            continue;
        }
        bool fits = false;
        for (int attempt = 0; attempt < kMaxRedraws && !fits; ++attempt) {
            draws.Fill(slot);
            fits = !CompletesRunOf(board, cell);
        }
        if (!fits) {
            TakeFirstThatFits(board, cell);
        }
    }
}

}  // namespace

void DrawStream::Draw(int& color, int& size) {
    color = kRefillColors[Below(kRefillColorCount)];
    size = RefillSize(Below(kRefillShareWhole));
}

bool CompletesRun(const Board& board, int cell) { return CompletesRunOf(board, cell); }
bool CompletesRun(const CompactBoard& board, int cell) { return CompletesRunOf(board, cell); }

void FillRefills(Board& board, RefillDraws& draws) { FillRefillsOf(board, draws); }
void FillRefills(CompactBoard& board, RefillDraws& draws) { FillRefillsOf(board, draws); }
