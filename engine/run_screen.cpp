// The quick run test: what each cell's unmoved neighbours need, worked out
// once per board, so that each of its moves costs a few lookups.
#include "engine/run_screen.h"

static_assert(kKindLimit <= 64, "a kind is one bit of a 64-bit mask");

namespace {

bool Three(std::uint8_t a, std::uint8_t b, std::uint8_t c) { return a != 0 && a == b && b == c; }

// The kinds that complete a run at `at` (0 to 4) of a line whose other cells
// hold line[]: two alike before, two alike after, or one alike on each side.
std::uint64_t Completing(const std::array<std::uint8_t, kBoardSide>& line, int at) {
    std::uint64_t kinds = 0;
    auto add = [&kinds](std::uint8_t kind) {
        if (kind != 0) {
            kinds |= std::uint64_t{1} << kind;
        }
    };
    if (at >= 2 && line[at - 1] == line[at - 2]) {
        add(line[at - 1]);
    }
    if (at <= kBoardSide - 3 && line[at + 1] == line[at + 2]) {
        add(line[at + 1]);
    }
    if (at >= 1 && at <= kBoardSide - 2 && line[at - 1] == line[at + 1]) {
        add(line[at - 1]);
    }
    return kinds;
}

}  // namespace

RunScreen::RunScreen(const Board& board) { Build(board); }
RunScreen::RunScreen(const CompactBoard& board) { Build(board); }

template <typename B>
void RunScreen::Build(const B& board) {
    m_bAtRest = true;
    for (int i = 0; i < kCellCount; ++i) {
        m_kinds[i] = static_cast<std::uint8_t>(KindOf(board[i]));
        if (board[i].exploding) {
            m_bAtRest = false;
        }
    }
    for (int line = 0; line < kBoardSide; ++line) {
        std::array<std::uint8_t, kBoardSide> row;
        std::array<std::uint8_t, kBoardSide> col;
        for (int k = 0; k < kBoardSide; ++k) {
            row[k] = m_kinds[CellIndex(line, k)];
            col[k] = m_kinds[CellIndex(k, line)];
        }
        if (Three(row[0], row[1], row[2]) || Three(row[1], row[2], row[3]) ||
            Three(row[2], row[3], row[4]) || Three(col[0], col[1], col[2]) ||
            Three(col[1], col[2], col[3]) || Three(col[2], col[3], col[4])) {
            m_bAtRest = false;
        }
        for (int k = 0; k < kBoardSide; ++k) {
            m_completesRow[CellIndex(line, k)] = Completing(row, k);
            m_completesColumn[CellIndex(k, line)] = Completing(col, k);
        }
    }
}

namespace {

// A move's line as the quick test walks it: its first cell, the step along
// it, whether it is a row, and where each of its cells' crystals came from.
struct MovedLine {
    std::uint8_t first = 0;
    std::uint8_t along = 0;
    bool row = false;
    std::array<std::uint8_t, kBoardSide> source{};
};

constexpr std::array<MovedLine, kCellCount * kCellCount> MovedLines() {
    std::array<MovedLine, kCellCount * kCellCount> lines{};
    for (int from = 0; from < kCellCount; ++from) {
        for (int to = 0; to < kCellCount; ++to) {
            if (from == to || (!SameRow(from, to) && !SameCol(from, to))) {
                continue;
            }
            MovedLine& line = lines[from * kCellCount + to];
            line.row = SameRow(from, to);
            const int first = line.row ? CellIndex(RowOf(from), 0) : ColOf(from);
            const int along = line.row ? 1 : kBoardSide;
            const int shift = line.row ? ColOf(to) - ColOf(from) : RowOf(to) - RowOf(from);
            line.first = static_cast<std::uint8_t>(first);
            line.along = static_cast<std::uint8_t>(along);
            for (int k = 0; k < kBoardSide; ++k) {
                line.source[k] =
                    static_cast<std::uint8_t>(first + ((k - shift + kBoardSide) % kBoardSide) * along);
            }
        }
    }
    return lines;
}

constexpr std::array<MovedLine, kCellCount * kCellCount> kMovedLines = MovedLines();

}  // namespace

bool RunScreen::LinesUpRun(Move move) const {
    const MovedLine& moved = kMovedLines[move.from * kCellCount + move.to];
    // The moved line as it lies after the move.
    std::array<std::uint8_t, kBoardSide> line;
    for (int k = 0; k < kBoardSide; ++k) {
        line[k] = m_kinds[moved.source[k]];
    }
    if (Three(line[0], line[1], line[2]) || Three(line[1], line[2], line[3]) ||
        Three(line[2], line[3], line[4])) {
        return true;
    }
    // Across the line, against the cells that did not move.
    const auto& completes = moved.row ? m_completesColumn : m_completesRow;
    std::uint64_t hit = 0;
    for (int k = 0; k < kBoardSide; ++k) {
        hit |= completes[moved.first + k * moved.along] >> line[k];
    }
    return (hit & 1u) != 0;
}
