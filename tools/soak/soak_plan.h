// The soak run's plan: which disturbances come, in which order, after which
// pause and with which sizes, all drawn from one seed so that a run can be
// repeated exactly. Portable: the schedule is tested natively.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/page_events.h"

namespace soak {

// The kinds inside the browser page (the window stays, the page changes
// under it) follow the window's; the resolution stays last.
enum class Disturbance {
    Move,            // the game window moved
    ResizeOnePixel,  // its size changed by one pixel
    ResizeLarge,     // its size changed by a lot
    Cover,           // a window over the whole game
    Minimise,        // minimised, then restored
    Restart,         // the game closed and started again
    OtherFront,      // another window takes the foreground
    ButtonBrief,     // the user's button held down briefly
    ButtonLong,      // the user's button held down past the idle guard
    Options,         // the options dialog opened and accepted
    Zoom,            // the game's zoom changed (and later set back by the user)
    PageScroll,      // the page scrolled a little, the whole game still in view
    PageScrollFar,   // scrolled far enough to hide part of the board, for a while
    OtherTab,        // another tab shows in the game's window for a while
    NoticeCorner,    // a notice over a bottom corner of the stage, for a while
    NoticeBoard,     // a notice over part of the board, for a while
    Reload,          // the page reloaded: blank, then the game's first screen
    Freeze,          // the page's thread stops answering for a while
    Resolution,      // the display's resolution changed and set back
};

inline constexpr int kDisturbanceKinds = 19;

// Its name in the report and the printed schedule.
const char* DisturbanceName(Disturbance kind);

struct PlannedDisturbance {
    Disturbance kind = Disturbance::Move;
    // Quiet play between the previous disturbance's recovery and this one.
    int pauseMs = 0;
    // How long the disturbance lasts (covered, minimised, button held,
    // dialog open, zoomed, other resolution, another tab, a notice, the blank
    // page of a reload, the page not answering); 0 where it is one event.
    int holdMs = 0;
    // The window's move or size change in pixels (Move, Resize*, Zoom steps);
    // for a page scroll dy is the scroll, > 0 down (the game moves up).
    int dx = 0;
    int dy = 0;
    // Where a notice lies.
    ksim::NoticePlace place = ksim::NoticePlace::BottomRight;
};

struct PlanLimits {
    int pauseMinMs = 8000;
    int pauseMaxMs = 25000;
};

// A small, fully specified generator (splitmix64): the standard library's
// distributions differ between implementations, and the schedule must be
// the same wherever the soak is built.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next();
    // Uniform enough in [lo, hi] for a schedule; lo when hi < lo.
    int Between(int lo, int hi);

private:
    uint64_t m_state;
};

// count disturbances: rounds in which every kind of kinds comes once, in an
// order shuffled per round, each with its pause and sizes.
std::vector<PlannedDisturbance> MakePlan(uint64_t seed, int count,
                                         const std::vector<Disturbance>& kinds,
                                         const PlanLimits& limits = {});

// Every kind, in declaration order.
std::vector<Disturbance> AllDisturbances();

// "bottom right", "bottom left", "board".
const char* NoticePlaceName(ksim::NoticePlace place);

// One line per disturbance ("3 move pause=12034 hold=0 d=-40,25", a notice
// with " place=bottom left"), to compare two runs of one seed.
std::string DescribePlan(const std::vector<PlannedDisturbance>& plan);

}  // namespace soak
