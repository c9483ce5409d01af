// The process-wide move points.
#include "engine/move_points.h"

#include <mutex>

std::array<std::atomic<int>, 2 * kMovePointCount> g_ptMovePoints = {
    kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate,
    kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};

namespace {

// Held by every writer, so that a reset and the completion of a move never
// interleave.
std::mutex s_pointsLock;

bool IsSet(MovePoint point) {
    return point.x > kUnsetCoordinate && point.y > kUnsetCoordinate;
}

void Store(int index, MovePoint point) {
    g_ptMovePoints[2 * index].store(point.x);
    g_ptMovePoints[2 * index + 1].store(point.y);
}

}  // namespace

void ResetMovePoints() {
    std::lock_guard<std::mutex> lock(s_pointsLock);
    for (auto& c : g_ptMovePoints) {
        c.store(kUnsetCoordinate);
    }
}

MovePoint GetMovePoint(int index) {
    return MovePoint{g_ptMovePoints[2 * index].load(), g_ptMovePoints[2 * index + 1].load()};
}

void SetMovePoint(int index, MovePoint point) {
    std::lock_guard<std::mutex> lock(s_pointsLock);
    Store(index, point);
}

bool StoreMoveStart(MovePoint from) {
    std::lock_guard<std::mutex> lock(s_pointsLock);
    if (!IsSet(GetMovePoint(1))) {
        return false;
    }
    Store(0, from);
    return true;
}

bool IsMoveStored() {
    return IsSet(GetMovePoint(0));
}
