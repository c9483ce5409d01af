// The process-wide move points.
#include "engine/move_points.h"

std::array<std::atomic<int>, 2 * kMovePointCount> g_ptMovePoints = {
    kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate,
    kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};

void ResetMovePoints() {
    for (auto& c : g_ptMovePoints) {
        c.store(kUnsetCoordinate);
    }
}

MovePoint GetMovePoint(int index) {
    return MovePoint{g_ptMovePoints[2 * index].load(),
                     g_ptMovePoints[2 * index + 1].load()};
}

void SetMovePoint(int index, MovePoint point) {
    g_ptMovePoints[2 * index].store(point.x);
    g_ptMovePoints[2 * index + 1].store(point.y);
}

bool IsMoveStored() {
    MovePoint from = GetMovePoint(0);
    return from.x > kUnsetCoordinate && from.y > kUnsetCoordinate;
}
