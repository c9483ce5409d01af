// The simulated game's event log: JSON lines, each with "t", the milliseconds
// since the game started, then what happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/layout.h"

namespace ksim {

class EventLog {
public:
    explicit EventLog(uint32_t startMs) : m_startMs(startMs) {}

    // body: the line's fields after "t", without braces.
    void Add(uint32_t nowMs, const std::string& body);
    // nowMs on the log's clock.
    uint32_t Clock(uint32_t nowMs) const { return nowMs - m_startMs; }
    // Lines written since the last call.
    std::vector<std::string> Take();

private:
    uint32_t m_startMs;
    std::vector<std::string> m_lines;
};

std::string Quote(const std::string& s);
std::string PointJson(Point p);
std::string RectJson(const Rect& r);

}  // namespace ksim
