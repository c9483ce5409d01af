// Fuzz target: the engine's simulation on random boards, odd ones included
// (unrecognised cells, refills, flags a live board never has). Every legal
// move is played until the board rests, and then one move more on the board
// it left, as the search does; a cascade that never ends is a hang, which the
// fuzzer's time limit reports. After each move the board must be one the
// engine can go on with: no crystal caught mid-fall or mid-explosion, sizes
// within range, no crystals made from nothing, no hole that the move opened
// left with a crystal standing on it, and points never negative.
#include <cstdint>

#include "engine/movegen.h"
#include "engine/simulate.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr int kColours[] = {kColorNone, kColorGreen, kColorYellow, kColorBlue, kColorVacated};

Board MakeBoard(FuzzInput& in) {
    Board board;
    for (crystals& cell : board) {
        const std::uint8_t b = in.Byte();
        // The low bits choose the common case: one of the three colours with a real size.
        cell.color = kColours[(b & 0x03) + ((b & 0x80) ? 1 : 0)];
        if ((b & 0x40) != 0 && (b & 0x03) == 0) {
            cell.color = kColorVacated;
        }
        cell.size = (b >> 2) & 0x03;
        const std::uint8_t flags = (b & 0x30) == 0x30 ? in.Byte() : 0;
        cell.exploding = (flags & 1) != 0;
        cell.refill = (flags & 2) != 0;
        cell.marked = (flags & 4) != 0;
    }
    return board;
}

int CrystalCount(const Board& board) {
    int n = 0;
    for (const crystals& cell : board) {
        n += cell.color != kColorNone && cell.color != kColorVacated ? 1 : 0;
    }
    return n;
}

bool IsEmptiedCell(const crystals& cell) {
    return cell.color == kColorNone && cell.refill;
}

// Flags that only a running simulation sets: a board that holds them is one
// no reader ever makes, and the notation's oddity; it must only be survived.
bool IsClean(const Board& board) {
    for (const crystals& cell : board) {
        if (cell.marked || cell.exploding || cell.color == kColorVacated) {
            return false;
        }
    }
    return true;
}

// Whether the board is what a rested move leaves, and no crystal was made
// from nothing.
void CheckRested(const Board& before, const Board& after, int points) {
    FUZZ_CHECK(points >= 0);
    FUZZ_CHECK(CrystalCount(after) <= CrystalCount(before));
    for (const crystals& cell : after) {
        FUZZ_CHECK(cell.size >= kSizeNone && cell.size <= kSizeLarge);
    }
    if (!IsClean(before)) {
        return;
    }
    for (int i = 0; i < kCellCount; ++i) {
        const crystals& cell = after[i];
        FUZZ_CHECK(cell.color != kColorVacated);
        FUZZ_CHECK(!cell.exploding);
        // Only an explosion that earned nothing leaves its crystal marked.
        FUZZ_CHECK(!cell.marked || cell.size == kSizeLarge);
        // A hole the move opened has nothing resting on it: what stood above fell in.
        if (IsEmptiedCell(cell) && !IsEmptiedCell(before[i]) && i >= kBoardSide) {
            FUZZ_CHECK(!after[i - kBoardSide].HasCrystal());
        }
    }
}

// Plays a move on a copy of board and checks what it leaves; returns the board.
Board PlayAndCheck(const Board& board, Move move, bool fiveInARow) {
    Board played = board;
    RotateLine(played, move.from, move.to);
    FUZZ_CHECK(played[move.to] == board[move.from]);
    const Board rotated = played;
    const int points = ResolveMove(played, move, fiveInARow);
    CheckRested(rotated, played, points);
    // The search relies on a move always giving the same result.
    Board again = rotated;
    FUZZ_CHECK(ResolveMove(again, move, fiveInARow) == points);
    FUZZ_CHECK(again == played);
    return played;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const bool fiveInARow = in.Bool();
    const std::uint8_t second = in.Byte();
    const Board start = MakeBoard(in);
    for (const Move& move : LegalMoves(start)) {
        const Board rested = PlayAndCheck(start, move, fiveInARow);
        const MoveList next = LegalMoves(rested);
        if (!next.empty()) {
            PlayAndCheck(rested, next.moves[second % next.count], fiveInARow);
        }
    }
    return 0;
}
