// Drives a simulated game's session as its window would: drags, clicks and
// the clock, collecting the event log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/session.h"

namespace ksim {

inline Point Centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Driver {
    Session s;
    uint32_t now = 1000;
    std::vector<std::string> log;

    explicit Driver(const Options& o) : s(o, 1000) { Collect(); }
    void Collect() {
        for (std::string& line : s.TakeLog()) {
            log.push_back(std::move(line));
        }
    }
    void Drag(Point a, Point b) {
        s.MouseDown(a, a, now, now);
        s.MouseMove(b);
        now += 300;
        s.MouseUp(b, b, now, now);
        Collect();
    }
    void DragCells(int from, int to) { Drag(Centre(CellBox(from)), Centre(CellBox(to))); }
    void Click(Point p) { Drag(p, p); }
    void Wait(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            now += 20;
            s.Tick(now);
        }
        Collect();
    }
    bool Logged(const std::string& part) const { return Find(part) < log.size(); }
    // The first line from `from` on that holds part; log.size() if none.
    size_t Find(const std::string& part, size_t from = 0) const {
        for (size_t i = from; i < log.size(); ++i) {
            if (log[i].find(part) != std::string::npos) {
                return i;
            }
        }
        return log.size();
    }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : log) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

inline Options BoardOptions() {
    Options o;
    o.start = kBoardScreen;
    o.seed = 5;
    o.bonusAfter = 0;
    return o;
}

}  // namespace ksim
