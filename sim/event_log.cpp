// The event log's lines and their small JSON pieces.
#include "sim/event_log.h"

namespace ksim {

void EventLog::Add(uint32_t nowMs, const std::string& body) {
    m_lines.push_back("{\"t\": " + std::to_string(Clock(nowMs)) + ", " + body + "}");
}

std::vector<std::string> EventLog::Take() {
    std::vector<std::string> out;
    out.swap(m_lines);
    return out;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string PointJson(Point p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
}

std::string RectJson(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "]";
}

}  // namespace ksim
