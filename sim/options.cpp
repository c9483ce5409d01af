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

constexpr long long kMaxNumber = 100000;
constexpr long long kMinZoom = 25;
constexpr long long kMaxZoom = 500;
constexpr long long kMinWindow = 200;
constexpr long long kMaxWindow = 8000;
constexpr long long kMaxPos = 8000;
constexpr long long kLastCell = 24;

// One option's value on its way into Options; a refusal says why in error.
struct Arg {
    const std::string& name;
    const std::string& value;  // empty for an option that takes none
    std::string& error;
};

bool Number(const Arg& a, long long lo, long long hi, int& field) {
    long long n = 0;
    if (!ToInt(a.value, lo, hi, n)) {
        a.error =
            a.name + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    field = static_cast<int>(n);
    return true;
}

template <int Options::*field, long long lo, long long hi>
bool SetNumber(const Arg& a, Options& o) {
    return Number(a, lo, hi, o.*field);
}

template <std::string Options::*field>
bool SetText(const Arg& a, Options& o) {
    o.*field = a.value;
    return true;
}

template <bool Options::*field>
bool SetFlag(const Arg&, Options& o) {
    o.*field = true;
    return true;
}

bool ScreenCode(const Arg& a, int& field) {
    int code = 0;
    if (!Number(a, 0, kMaxNumber, code)) {
        return false;
    }
    if (!IsScreenCode(code)) {
        a.error = a.name + ": " + a.value + " is not a screen code (1 2 3 8 9 10 12 13)";
        return false;
    }
    field = code;
    return true;
}

bool Start(const Arg& a, Options& o) {
    return ScreenCode(a, o.start);
}

bool Seed(const Arg& a, Options& o) {
    long long n = 0;
    if (!ToInt(a.value, 0, 0x7FFFFFFFFFFFFFFFll, n)) {
        a.error = "--seed needs a number";
        return false;
    }
    o.seed = static_cast<uint64_t>(n);
    return true;
}

// The screen is checked before the subcommand, so that a bad code reads as one.
bool Screen(const Arg& a, Options& o) {
    int code = 0;
    if (!ScreenCode(a, code)) {
        return false;
    }
    if (!o.render) {
        a.error = "--screen belongs to render";
        return false;
    }
    o.screen = code;
    o.screenSet = true;
    return true;
}

bool Flow(const Arg& a, Options& o) {
    const std::string& v = a.value;
    o.flow.clear();
    size_t start = 0;
    while (start <= v.size()) {
        size_t comma = v.find(',', start);
        std::string part =
            v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long n = 0;
        if (!ToInt(part, 1, 12, n) || !IsScreenCode(static_cast<int>(n))) {
            a.error = "--flow: '" + part + "' is not a screen code between games (1 2 3 8 9 10 12)";
            return false;
        }
        o.flow.push_back(static_cast<int>(n));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return true;
}

bool Window(const Arg& a, Options& o) {
    if (!Pair(a.value, 'x', kMinWindow, kMaxWindow, o.windowWidth, o.windowHeight)) {
        a.error = "--window needs WIDTHxHEIGHT, each 200 to 8000";
        return false;
    }
    return true;
}

bool Pos(const Arg& a, Options& o) {
    if (!Pair(a.value, ',', -kMaxPos, kMaxPos, o.posX, o.posY)) {
        a.error = "--pos needs X,Y";
        return false;
    }
    o.posSet = true;
    return true;
}

bool Move(const Arg& a, Options& o) {
    if (!Pair(a.value, ',', 0, kLastCell, o.moveFrom, o.moveTo)) {
        a.error = "--move needs FROM,TO, cells 0 to 24";
        return false;
    }
    return true;
}

bool Board(const Arg& a, Options& o) {
    o.board = a.value;
    o.boardSet = true;
    return true;
}

bool At(const Arg& a, Options& o) {
    long long n = 0;
    if (!ToInt(a.value, 0, kMaxNumber, n)) {
        a.error = "--at needs milliseconds";
        return false;
    }
    o.atMs = static_cast<int>(n);
    return true;
}

bool PageEvents(const Arg& a, Options& o) {
    std::string why;
    if (!ParsePageEvents(a.value, o.pageEvents, why)) {
        a.error = a.name + ": " + why;
        return false;
    }
    return true;
}

// Outside `render` an option of the picture's is unknown.
enum class Scope { Any, Render };

struct OptionRow {
    const char* name;
    Scope scope;
    bool takesValue;
    bool (*apply)(const Arg& a, Options& o);
};

constexpr OptionRow kOptions[] = {
    {"--home-icon", Scope::Any, false, SetFlag<&Options::homeIcon>},
    {"--bonus", Scope::Render, false, SetFlag<&Options::bonus>},
    {"--seed", Scope::Any, true, Seed},
    {"--moves", Scope::Any, true, SetNumber<&Options::moves, 0, kMaxNumber>},
    {"--time", Scope::Any, true, SetNumber<&Options::timeLimit, 0, kMaxNumber>},
    {"--start", Scope::Any, true, Start},
    {"--bonus-after", Scope::Any, true, SetNumber<&Options::bonusAfter, 0, kMaxNumber>},
    {"--zoom", Scope::Any, true, SetNumber<&Options::zoom, kMinZoom, kMaxZoom>},
    {"--look", Scope::Any, true, SetNumber<&Options::look, kFirstLook, kLastLook>},
    {"--screen", Scope::Any, true, Screen},
    {"--hover", Scope::Any, true, SetNumber<&Options::hover, 0, kMaxNumber>},
    {"--flow", Scope::Any, true, Flow},
    {"--window", Scope::Any, true, Window},
    {"--pos", Scope::Any, true, Pos},
    {"--move", Scope::Render, true, Move},
    {"--at", Scope::Render, true, At},
    {"--log", Scope::Any, true, SetText<&Options::logFile>},
    {"--page-events", Scope::Any, true, PageEvents},
    {"--art", Scope::Any, true, SetText<&Options::artDir>},
    {"--out", Scope::Render, true, SetText<&Options::out>},
    {"--board", Scope::Render, true, Board},
};

const OptionRow* FindOption(const std::string& name, bool render) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name && (row.scope == Scope::Any || render)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    static const std::string kNoValue;
    size_t i = 0;
    if (!args.empty() && args[0] == "render") {
        o.render = true;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& name = args[i];
        const OptionRow* row = FindOption(name, o.render);
        if (row == nullptr) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (row->takesValue && i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = row->takesValue ? args[++i] : kNoValue;
        if (!row->apply({name, value, error}, o)) {
            return false;
        }
    }
    if (o.render && !o.screenSet) {
        error = "render needs --screen CODE";
        return false;
    }
    return true;
}

}  // namespace ksim
