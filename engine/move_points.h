// The engine's answer: the move list that FindMoves returns and the move
// points that a finished search leaves behind for the display and the input
// driver.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// A move list holds at most one action code from the engine.
using MoveCodes = std::vector<std::int32_t>;

// Codes 0 to 21 click the element of that board-text position.
constexpr std::int32_t kCodeDragMove = 28;        // drag from move point 0 to move point 1
constexpr std::int32_t kCodeClickTwoPoints = 29;  // click point 0, then point 1
constexpr int kUnsetCoordinate = -1;
constexpr int kMovePointCount = 4;

struct MovePoint {
    int x = kUnsetCoordinate;
    int y = kUnsetCoordinate;
};

inline bool operator==(MovePoint a, MovePoint b) {
    return a.x == b.x && a.y == b.y;
}

// The move points of the engine's answer: four points, -1 coordinates unset.
// The engine's worker stores a finished move and the user-interface thread
// resets the points while a search is finishing (an element showing). Atomics
// alone cannot keep such a reset from landing between the worker's store of
// point 1 and its store of point 0, so every writer takes one lock and point 0
// is stored only while point 1 still stands. Readers need no lock: point 1 is
// stored before point 0, and only their own thread resets.
class MovePoints {
public:
    MovePoints() { Reset(); }
    MovePoints(const MovePoints&) = delete;
    MovePoints& operator=(const MovePoints&) = delete;

    void Reset();
    MovePoint Get(int index) const;
    void Set(int index, MovePoint point);
    // Completes the move whose point 1 is stored: stores point 0, unless a
    // reset came after point 1, in which case the move stays absent. False then.
    bool StoreMoveStart(MovePoint from);
    // A stored move is valid when both coordinates of point 0 are set.
    bool IsMoveStored() const;

private:
    void Store(int index, MovePoint point);

    // x0, y0, ... x3, y3, sequentially consistent.
    std::array<std::atomic<int>, 2 * kMovePointCount> m_coords;
    std::mutex m_writeLock;
};

// One answer as the input driver plays it and the display shows it: the
// engine's code, or none, and the two points a drag or a two-point click goes
// between (a copy of the finished search's, so that nothing reads the engine's
// points while it searches on).
constexpr std::int32_t kNoMove = -1;

struct GameMove {
    std::int32_t code = kNoMove;
    MovePoint from;
    MovePoint to;

    bool IsNone() const { return code == kNoMove; }
    // As a move list: empty, or the one code.
    MoveCodes Codes() const { return IsNone() ? MoveCodes{} : MoveCodes{code}; }
};

// The engine's answer with the move points it stands for.
GameMove MoveOf(const MoveCodes& codes, const MovePoints& points);
