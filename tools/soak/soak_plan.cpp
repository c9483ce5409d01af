// The soak run's seeded plan of disturbances.
#include "tools/soak/soak_plan.h"

#include <utility>

namespace soak {

namespace {

struct KindInfo {
    Disturbance kind;
    const char* name;
    int holdMinMs;  // 0 and 0: a single event
    int holdMaxMs;
};

// The button is held past the idle guard's 3 s plus one step period at the
// slowest speed a soak may run at, so that the guard surely fires. The page
// stops answering for longer than the program's 2.5 s wait for an answer to
// its action, so that a program that does not wait for the page would send
// its action a second time.
constexpr KindInfo kKinds[kDisturbanceKinds] = {
    {Disturbance::Move, "move", 0, 0},
    {Disturbance::ResizeOnePixel, "resize one pixel", 0, 0},
    {Disturbance::ResizeLarge, "resize large", 0, 0},
    {Disturbance::Cover, "covered", 2000, 8000},
    {Disturbance::Minimise, "minimised", 1000, 6000},
    {Disturbance::Restart, "closed and restarted", 500, 3000},
    {Disturbance::OtherFront, "other window in front", 1000, 6000},
    {Disturbance::ButtonBrief, "button held briefly", 200, 1500},
    {Disturbance::ButtonLong, "button held long", 6100, 8000},
    {Disturbance::Options, "options accepted", 500, 4000},
    {Disturbance::Zoom, "zoom changed", 2000, 6000},
    {Disturbance::PageScroll, "page scrolled", 0, 0},
    {Disturbance::PageScrollFar, "page scrolled far", 2000, 6000},
    {Disturbance::OtherTab, "other tab", 1000, 6000},
    {Disturbance::NoticeCorner, "notice at a corner", 2000, 8000},
    {Disturbance::NoticeBoard, "notice over the board", 2000, 8000},
    {Disturbance::Reload, "page reloaded", 300, 1500},
    {Disturbance::Freeze, "game not answering", 3000, 8000},
    {Disturbance::Resolution, "resolution changed", 3000, 6000},
};

// Moves stay small enough that the window stays on a 1920 x 1080 screen
// from its home place; a large resize grows the window or shrinks it to the
// game's own page size (smaller would cut the game off, as in a browser).
constexpr int kMoveMin = 30;
constexpr int kMoveMaxX = 200;
constexpr int kMoveMinY = -40;
constexpr int kMoveMaxY = 120;
constexpr int kGrowMinX = 120;
constexpr int kGrowMaxX = 300;
constexpr int kGrowMinY = 60;
constexpr int kGrowMaxY = 150;
constexpr int kShrinkX = -52;
constexpr int kShrinkMinY = -141;
constexpr int kShrinkMaxY = -100;
constexpr int kZoomStepsMax = 3;
// A small scroll leaves the board and the buttons in view; a far one hides
// part of the board above the page's top.
constexpr int kScrollMin = 16;
constexpr int kScrollMax = 64;
constexpr int kScrollFarMin = 150;
constexpr int kScrollFarMax = 300;

const KindInfo& InfoOf(Disturbance kind) {
    return kKinds[static_cast<int>(kind)];
}

void DrawSizes(SeededRandom& rnd, PlannedDisturbance& d) {
    switch (d.kind) {
        case Disturbance::Move:
            d.dx = (rnd.Between(0, 1) ? 1 : -1) * rnd.Between(kMoveMin, kMoveMaxX);
            d.dy = rnd.Between(kMoveMinY, kMoveMaxY);
            break;
        case Disturbance::ResizeOnePixel: {
            const int side = rnd.Between(0, 3);
            d.dx = side == 0 ? 1 : (side == 1 ? -1 : 0);
            d.dy = side == 2 ? 1 : (side == 3 ? -1 : 0);
            break;
        }
        case Disturbance::ResizeLarge:
            if (rnd.Between(0, 1)) {
                d.dx = rnd.Between(kGrowMinX, kGrowMaxX);
                d.dy = rnd.Between(kGrowMinY, kGrowMaxY);
            } else {
                d.dx = kShrinkX;
                d.dy = rnd.Between(kShrinkMinY, kShrinkMaxY);
            }
            break;
        case Disturbance::Zoom:
            // Zoom in or out by 10 % steps.
            d.dx = (rnd.Between(0, 1) ? 1 : -1) * rnd.Between(1, kZoomStepsMax);
            break;
        case Disturbance::PageScroll:
            d.dy = rnd.Between(kScrollMin, kScrollMax);
            break;
        case Disturbance::PageScrollFar:
            d.dy = rnd.Between(kScrollFarMin, kScrollFarMax);
            break;
        case Disturbance::NoticeCorner:
            d.place =
                rnd.Between(0, 1) ? ksim::NoticePlace::BottomLeft : ksim::NoticePlace::BottomRight;
            break;
        case Disturbance::NoticeBoard:
            d.place = ksim::NoticePlace::Board;
            break;
        default:
            break;
    }
}

}  // namespace

const char* DisturbanceName(Disturbance kind) {
    return InfoOf(kind).name;
}

const char* NoticePlaceName(ksim::NoticePlace place) {
    switch (place) {
        case ksim::NoticePlace::BottomRight:
            return "bottom right";
        case ksim::NoticePlace::BottomLeft:
            return "bottom left";
        case ksim::NoticePlace::Board:
            return "board";
    }
    return "?";
}

uint64_t SeededRandom::Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Between(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

std::vector<Disturbance> AllDisturbances() {
    std::vector<Disturbance> all;
    for (const KindInfo& info : kKinds) {
        all.push_back(info.kind);
    }
    return all;
}

std::vector<PlannedDisturbance> MakePlan(uint64_t seed, int count,
                                         const std::vector<Disturbance>& kinds,
                                         const PlanLimits& limits) {
    std::vector<PlannedDisturbance> plan;
    if (kinds.empty() || count <= 0) {
        return plan;
    }
    SeededRandom rnd(seed);
    std::vector<Disturbance> round;
    while (static_cast<int>(plan.size()) < count) {
        if (round.empty()) {
            round = kinds;
            // Fisher-Yates with the seeded generator.
            for (int i = static_cast<int>(round.size()) - 1; i > 0; --i) {
                std::swap(round[i], round[rnd.Between(0, i)]);
            }
        }
        PlannedDisturbance d;
        d.kind = round.front();
        round.erase(round.begin());
        d.pauseMs = rnd.Between(limits.pauseMinMs, limits.pauseMaxMs);
        const KindInfo& info = InfoOf(d.kind);
        d.holdMs = rnd.Between(info.holdMinMs, info.holdMaxMs);
        DrawSizes(rnd, d);
        plan.push_back(d);
    }
    return plan;
}

std::string DescribePlan(const std::vector<PlannedDisturbance>& plan) {
    std::string out;
    int n = 0;
    for (const PlannedDisturbance& d : plan) {
        out += std::to_string(++n) + " " + DisturbanceName(d.kind) +
               " pause=" + std::to_string(d.pauseMs) + " hold=" + std::to_string(d.holdMs) +
               " d=" + std::to_string(d.dx) + "," + std::to_string(d.dy);
        if (d.kind == Disturbance::NoticeCorner || d.kind == Disturbance::NoticeBoard) {
            out += std::string(" place=") + NoticePlaceName(d.place);
        }
        out += "\n";
    }
    return out;
}

}  // namespace soak
