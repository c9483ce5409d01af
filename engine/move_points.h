// The engine's answer: the move list that FindMoves returns and the move
// points that a finished search leaves behind for the display and the input
// driver.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// A move list holds at most one action code from the engine.
using MoveCodes = std::vector<std::int32_t>;

// Codes 0 to 21 click the element of that board-text position.
constexpr std::int32_t kCodeDragMove = 28;      // drag from move point 0 to move point 1
constexpr std::int32_t kCodeClickTwoPoints = 29;  // click point 0, then point 1
constexpr int kUnsetCoordinate = -1;
constexpr int kMovePointCount = 4;

struct MovePoint {
    int x = kUnsetCoordinate;
    int y = kUnsetCoordinate;
};

inline bool operator==(MovePoint a, MovePoint b) { return a.x == b.x && a.y == b.y; }

// Eight coordinates x0, y0, ... x3, y3; -1 is unset. Atomic (sequentially
// consistent) because the user-interface thread may reset them while a search
// is finishing, and because whoever sees point 0 set must also see point 1,
// which the search writes first. The hand-over of a finished move itself is
// published by g_bEngineThinking.
extern std::array<std::atomic<int>, 2 * kMovePointCount> g_ptMovePoints;

void ResetMovePoints();
MovePoint GetMovePoint(int index);
void SetMovePoint(int index, MovePoint point);
// A stored move is valid when both coordinates of point 0 are set.
bool IsMoveStored();
