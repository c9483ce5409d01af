// Parsing korvane-sim's options.
#include "sim/options.h"

#include <cerrno>
#include <cstdlib>

#include "sim/layout.h"

namespace ksim {

namespace {

bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

bool Pair(const std::string& s, char sep, long long lo, long long hi, int& a, int& b) {
    size_t at = s.find(sep);
    long long x, y;
    if (at == std::string::npos || !ToInt(s.substr(0, at), lo, hi, x) ||
        !ToInt(s.substr(at + 1), lo, hi, y)) {
        return false;
    }
    a = static_cast<int>(x);
    b = static_cast<int>(y);
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    size_t i = 0;
    if (!args.empty() && args[0] == "render") {
        o.render = true;
        i = 1;
    }
    bool screenSet = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--home-icon") {
            o.homeIcon = true;
        } else if (a == "--bonus" && o.render) {
            o.bonus = true;
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, 0, 0x7FFFFFFFFFFFFFFFll, n)) {
                error = error.empty() ? "--seed needs a number" : error;
                return false;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--moves" || a == "--time" || a == "--start" || a == "--bonus-after" ||
                   a == "--zoom" || a == "--screen" || a == "--hover") {
            const long long hi = a == "--zoom" ? 500 : 100000;
            const long long lo = a == "--zoom" ? 25 : 0;
            if (!value(v) || !ToInt(v, lo, hi, n)) {
                error = error.empty() ? a + " needs a number from " + std::to_string(lo) + " to " +
                                            std::to_string(hi)
                                      : error;
                return false;
            }
            int k = static_cast<int>(n);
            if ((a == "--start" || a == "--screen") && !IsScreenCode(k)) {
                error = a + ": " + v + " is not a screen code (1 2 3 8 9 10 12 13)";
                return false;
            }
            if (a == "--screen" && !o.render) {
                error = "--screen belongs to render";
                return false;
            }
            (a == "--moves"         ? o.moves
             : a == "--time"        ? o.timeLimit
             : a == "--start"       ? o.start
             : a == "--bonus-after" ? o.bonusAfter
             : a == "--zoom"        ? o.zoom
             : a == "--screen"      ? o.screen
                                    : o.hover) = k;
            screenSet |= a == "--screen";
        } else if (a == "--flow") {
            if (!value(v)) {
                return false;
            }
            o.flow.clear();
            size_t start = 0;
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                std::string part =
                    v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!ToInt(part, 1, 12, n) || !IsScreenCode(static_cast<int>(n))) {
                    error = "--flow: '" + part +
                            "' is not a screen code between games (1 2 3 8 9 10 12)";
                    return false;
                }
                o.flow.push_back(static_cast<int>(n));
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        } else if (a == "--window") {
            if (!value(v) || !Pair(v, 'x', 200, 8000, o.windowWidth, o.windowHeight)) {
                error = error.empty() ? "--window needs WIDTHxHEIGHT, each 200 to 8000" : error;
                return false;
            }
        } else if (a == "--move" && o.render) {
            if (!value(v) || !Pair(v, ',', 0, 24, o.moveFrom, o.moveTo)) {
                error = error.empty() ? "--move needs FROM,TO, cells 0 to 24" : error;
                return false;
            }
        } else if (a == "--at" && o.render) {
            if (!value(v) || !ToInt(v, 0, 100000, n)) {
                error = error.empty() ? "--at needs milliseconds" : error;
                return false;
            }
            o.atMs = static_cast<int>(n);
        } else if (a == "--pos") {
            if (!value(v) || !Pair(v, ',', -8000, 8000, o.posX, o.posY)) {
                error = error.empty() ? "--pos needs X,Y" : error;
                return false;
            }
            o.posSet = true;
        } else if (a == "--log" || a == "--art" || (o.render && (a == "--out" || a == "--board"))) {
            if (!value(v)) {
                return false;
            }
            (a == "--log"   ? o.logFile
             : a == "--art" ? o.artDir
             : a == "--out" ? o.out
                            : o.board) = v;
            o.boardSet |= a == "--board";
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (o.render && !screenSet) {
        error = "render needs --screen CODE";
        return false;
    }
    return true;
}

}  // namespace ksim
