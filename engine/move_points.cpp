// The engine's move points.
#include "engine/move_points.h"

namespace {

bool IsSet(MovePoint point) {
    return point.x > kUnsetCoordinate && point.y > kUnsetCoordinate;
}

}  // namespace

void MovePoints::Store(int index, MovePoint point) {
    m_coords[2 * index].store(point.x);
    m_coords[2 * index + 1].store(point.y);
}

void MovePoints::Reset() {
    std::lock_guard<std::mutex> lock(m_writeLock);
    for (auto& c : m_coords) {
        c.store(kUnsetCoordinate);
    }
}

MovePoint MovePoints::Get(int index) const {
    return MovePoint{m_coords[2 * index].load(), m_coords[2 * index + 1].load()};
}

void MovePoints::Set(int index, MovePoint point) {
    std::lock_guard<std::mutex> lock(m_writeLock);
    Store(index, point);
}

bool MovePoints::StoreMoveStart(MovePoint from) {
    std::lock_guard<std::mutex> lock(m_writeLock);
    if (!IsSet(Get(1))) {
        return false;
    }
    Store(0, from);
    return true;
}

bool MovePoints::IsMoveStored() const {
    return IsSet(Get(0));
}

GameMove MoveOf(const MoveCodes& codes, const MovePoints& points) {
    GameMove move;
    if (!codes.empty()) {
        move.code = codes.front();
        move.from = points.Get(0);
        move.to = points.Get(1);
    }
    return move;
}
