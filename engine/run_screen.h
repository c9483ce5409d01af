// A quick test of which moves do anything: on a board at rest (no run, nothing
// about to explode) only the moved line changes, so a run can only hold one of
// its cells. A move that lines up no run scores 0 and leaves the board as
// RotateLine does; the deeper search skips the cascade of every such move.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"
#include "engine/movegen.h"

class RunScreen {
public:
    explicit RunScreen(const Board& board);
    explicit RunScreen(const CompactBoard& board);

    // Whether the board holds no run and no crystal about to explode: only
    // then does LinesUpRun answer for the cascade.
    bool AtRest() const { return m_bAtRest; }
    // On a board at rest: whether the move lines up a run.
    bool LinesUpRun(Move move) const;

private:
    template <typename B>
    void Build(const B& board);

    std::array<std::uint8_t, kCellCount> m_kinds{};
    // By cell, one bit per kind: the kinds that would complete a run there
    // with the unmoved cells of its column (for a row move) or of its row
    // (for a column move).
    std::array<std::uint64_t, kCellCount> m_completesColumn{};
    std::array<std::uint64_t, kCellCount> m_completesRow{};
    bool m_bAtRest = false;
};
