// The rules of the simulated Korvane game: a 5 x 5 board of crystals in three
// colours and three sizes, moves that rotate a row or column of the cross,
// merges of three or more alike, explosions of large runs, falls and refills
// from a seeded generator, and points. Each move keeps its steps so that the
// window can animate them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ksim {

constexpr int kSide = 5;
constexpr int kCells = kSide * kSide;
constexpr int kMiddle = 2;

struct Cell {
    char color = '.';  // '.', 'G', 'Y' or 'B'
    int size = 0;      // 0 none, 1 small, 2 medium, 3 large
    bool exploding = false;
    bool operator==(const Cell&) const = default;
    bool HasCrystal() const { return color != '.' && size > 0; }
};

using Grid = std::array<Cell, kCells>;

// A small generator of our own so that a seed gives the same game everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed = 1);
    uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t m_state;
};

// One animated step of a move: the board before and after it.
struct Step {
    enum Kind { kRotate, kMerge, kFall, kExplode };
    Kind kind = kRotate;
    Grid before{};
    Grid after{};
    // kRotate: the rotated line and the signed number of cells it moved.
    bool row = true;
    int line = 0;
    int shift = 0;
    // kFall: for each cell of after, how many rows its crystal fell (0 stays).
    std::array<int, kCells> fell{};
    // kMerge / kExplode: cells whose crystal vanishes, and cells that grow.
    std::array<bool, kCells> vanished{};
    std::array<bool, kCells> grown{};
};

struct MoveRequest {
    int from = -1;
    int to = -1;
};

// Why a drag did not make a move; empty when it did.
struct DragVerdict {
    bool accepted = false;
    MoveRequest move;
    std::string reason;
};

// Turns a drag that starts on cell `from` and travels (dx, dy) cells into a
// move, following the game: a crystal of the middle column goes sideways and
// rotates its row, one of the middle row goes up or down and rotates its
// column, the centre either way.
DragVerdict JudgeDrag(int from, int dxCells, int dyCells);

struct MoveResult {
    int points = 0;
    std::vector<Step> steps;
};

class Game {
public:
    Game(uint64_t seed, int moveLimit);

    const Grid& Board() const { return m_grid; }
    void SetBoard(const Grid& grid) { m_grid = grid; }
    int Points() const { return m_points; }
    int MovesMade() const { return m_moves; }
    int MoveLimit() const { return m_moveLimit; }
    bool Over() const { return m_moveLimit > 0 && m_moves >= m_moveLimit; }
    // Starts a fresh game on a new random board without runs.
    void NewGame();
    // Plays a legal move (from JudgeDrag) until the board rests.
    MoveResult Play(MoveRequest move);

    Cell RandomCrystal();

private:
    Rng m_rng;
    Grid m_grid{};
    int m_points = 0;
    int m_moves = 0;
    int m_moveLimit = 25;
};

// The line a drag rotated.
struct DraggedLine {
    bool row = true;
    int line = 0;
};

// The pieces of the cascade, exposed for tests.
void RotateLine(Grid& grid, bool row, int line, int shift);
// Which runs one merge takes.
enum class MergeKind {
    // The first after a drag: runs across the dragged line, each growing where
    // it crosses it; a run along that line waits for a later merge.
    kAcrossDragged,
    // Every run, cell by cell in reading order, a row's before a column's; it
    // grows in its middle (a run of four on its second cell). A run that meets
    // one already taken in the same merge vanishes whole.
    kOrdinary,
    // Only a row run and a column run through the same cell, which grows.
    kCrossings,
};

// Finds runs, merges them; returns points, fills the step. False when there was no run.
bool MergeRuns(Grid& grid, Step& step, int& points, MergeKind kind = MergeKind::kOrdinary,
               const DraggedLine* dragged = nullptr);
// Lets crystals fall and refills from the top with gen; fills step.fell.
void FallAndRefill(Grid& grid, Step& step, Game& gen);
// Grows the 3 x 3 blocks of exploding crystals (the growth earns its points,
// the explosion itself nothing); false when none exploded.
bool ExplodeAll(Grid& grid, Step& step, int& points);

constexpr int kPointsMedium = 5;
constexpr int kPointsLarge = 15;

}  // namespace ksim
