// The soak's portable rules: its seeded plan, the sorting of what the game
// and the decoys saw into inside and outside the disturbances, and the
// report's verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>

#include "tests/soak/soak_plan.h"
#include "tests/soak/soak_tally.h"

namespace soak {
namespace {

constexpr int kRounds = 5;

TEST(SoakPlan, OneSeedGivesOnePlanAndEveryRoundHoldsEveryKindOnce) {
    const std::vector<Disturbance> kinds = AllDisturbances();
    const int count = kRounds * kDisturbanceKinds;
    const std::vector<PlannedDisturbance> plan = MakePlan(7, count, kinds);
    ASSERT_EQ(plan.size(), static_cast<size_t>(count));
    EXPECT_EQ(DescribePlan(plan), DescribePlan(MakePlan(7, count, kinds)));
    EXPECT_NE(DescribePlan(plan), DescribePlan(MakePlan(8, count, kinds)));
    // A shorter run is the start of the longer one.
    EXPECT_EQ(DescribePlan(MakePlan(7, 3, kinds)),
              DescribePlan(std::vector<PlannedDisturbance>(plan.begin(), plan.begin() + 3)));

    bool orderDiffers = false;
    for (int r = 0; r < kRounds; ++r) {
        std::map<Disturbance, int> seen;
        for (int i = 0; i < kDisturbanceKinds; ++i) {
            const PlannedDisturbance& d = plan[r * kDisturbanceKinds + i];
            ++seen[d.kind];
            orderDiffers |= d.kind != kinds[i];
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(kDisturbanceKinds)) << "round " << r;
    }
    EXPECT_TRUE(orderDiffers);
}

TEST(SoakPlan, PausesHoldsAndSizesStayInTheirRanges) {
    const PlanLimits limits;
    for (const PlannedDisturbance& d : MakePlan(3, 20 * kDisturbanceKinds, AllDisturbances())) {
        EXPECT_GE(d.pauseMs, limits.pauseMinMs);
        EXPECT_LE(d.pauseMs, limits.pauseMaxMs);
        switch (d.kind) {
            case Disturbance::ResizeOnePixel:
                EXPECT_EQ(std::abs(d.dx) + std::abs(d.dy), 1);
                break;
            case Disturbance::ResizeLarge:
                EXPECT_GE(std::abs(d.dx) + std::abs(d.dy), 150);
                // Never smaller than the game's own page.
                EXPECT_GE(d.dx, -52);
                EXPECT_GE(d.dy, -141);
                break;
            case Disturbance::Move:
                EXPECT_GE(std::abs(d.dx), 30);
                EXPECT_GE(d.dy, -40);
                break;
            case Disturbance::ButtonBrief:
                EXPECT_LT(d.holdMs, 3000);
                break;
            case Disturbance::ButtonLong:
                // Past the idle guard's 3 s even at the slowest step period.
                EXPECT_GT(d.holdMs, 3000 + 3010);
                break;
            case Disturbance::Zoom:
                EXPECT_NE(d.dx, 0);
                break;
            default:
                break;
        }
    }
}

TEST(SoakPlan, PageKindsComeWithTheirDurationsScrollsAndPlaces) {
    struct Range {
        Disturbance kind;
        int holdMin, holdMax;
        int scrollMin, scrollMax;
    };
    const Range ranges[] = {
        {Disturbance::PageScroll, 0, 0, 16, 64},
        {Disturbance::PageScrollFar, 2000, 6000, 150, 300},
        {Disturbance::OtherTab, 1000, 6000, 0, 0},
        {Disturbance::NoticeCorner, 2000, 8000, 0, 0},
        {Disturbance::NoticeBoard, 2000, 8000, 0, 0},
        {Disturbance::Reload, 300, 1500, 0, 0},
        // Past the program's 2.5 s wait for an answer, every time.
        {Disturbance::Freeze, 3000, 8000, 0, 0},
    };
    const std::vector<PlannedDisturbance> plan =
        MakePlan(5, 20 * kDisturbanceKinds, AllDisturbances());
    std::map<Disturbance, int> seen;
    std::set<ksim::NoticePlace> corners;
    for (const PlannedDisturbance& d : plan) {
        const Range* r = std::find_if(std::begin(ranges), std::end(ranges),
                                      [&](const Range& x) { return x.kind == d.kind; });
        if (r == std::end(ranges)) {
            continue;
        }
        ++seen[d.kind];
        const std::string what = DisturbanceName(d.kind);
        EXPECT_GE(d.holdMs, r->holdMin) << what;
        EXPECT_LE(d.holdMs, r->holdMax) << what;
        EXPECT_GE(d.dy, r->scrollMin) << what;
        EXPECT_LE(d.dy, r->scrollMax) << what;
        EXPECT_EQ(d.dx, 0) << what;
        if (d.kind == Disturbance::NoticeCorner) {
            EXPECT_NE(d.place, ksim::NoticePlace::Board);
            corners.insert(d.place);
        } else if (d.kind == Disturbance::NoticeBoard) {
            EXPECT_EQ(d.place, ksim::NoticePlace::Board);
        }
    }
    EXPECT_EQ(seen.size(), std::size(ranges));
    EXPECT_EQ(corners.size(), 2u) << "both corners are drawn";

    // What --plan prints names each of them, and where a notice lies.
    const std::string text = DescribePlan(plan);
    for (const char* name :
         {" page scrolled pause=", " page scrolled far pause=", " other tab pause=",
          " notice over the board pause=", " page reloaded pause=", " game not answering pause="}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    EXPECT_NE(text.find("place=board\n"), std::string::npos);
    EXPECT_NE(text.find(" notice at a corner pause="), std::string::npos);
    EXPECT_NE(text.find("place=bottom left\n"), std::string::npos);
    EXPECT_NE(text.find("place=bottom right\n"), std::string::npos);
}

TEST(SoakPlan, AKindLeftOutNeverComes) {
    std::vector<Disturbance> kinds = AllDisturbances();
    kinds.pop_back();  // the resolution, where the display cannot change
    for (const PlannedDisturbance& d : MakePlan(11, 50, kinds)) {
        EXPECT_NE(d.kind, Disturbance::Resolution);
    }
    EXPECT_TRUE(MakePlan(11, 5, {}).empty());
}

std::string Move(bool accepted) {
    return std::string("{\"t\": 5, \"event\": \"move\", \"from\": 2, \"to\": 7, \"accepted\": ") +
           (accepted ? "true" : "false") + "}";
}
const std::string kStray = "{\"t\": 9, \"event\": \"stray_click\", \"at\": [3, 4]}";
const std::string kGameEnd = "{\"t\": 9, \"event\": \"game_end\", \"points\": 40, \"moves\": 3}";

TEST(SoakTally, FaultsCountOnlyOutsideTheDisturbancesAndTheSoaksOwnPresses) {
    Tally tally;
    tally.Disturbed({1000, 2000});
    tally.Disturbed({5000, 6000});
    tally.OwnInput({5100, 5900});
    tally.GameLine(500, Move(true));
    tally.GameLine(900, Move(true));
    tally.GameLine(3000, kGameEnd);
    tally.GameLine(3100, "{\"t\": 9, \"event\": \"button\", \"element\": 9}");
    // Refused and stray: at both edges of a disturbance, and outside.
    tally.GameLine(1000, Move(false));
    tally.GameLine(2000, kStray);
    tally.GameLine(2001, Move(false));
    tally.GameLine(999, kStray);
    tally.GameLine(5500, kStray);
    // The pad: the soak's own press, and a press outside it (even within a
    // disturbance, that is input from the program).
    tally.DecoyButton(5200, "pad", true);
    tally.DecoyButton(5950, "pad", true);
    // A decoy counts always.
    tally.DecoyButton(1500, "left strip", false);

    EXPECT_EQ(tally.MovesPlayed(), 2);
    EXPECT_EQ(tally.GamesFinished(), 1);
    // Play goes on with accepted moves and clicks on the game's buttons.
    ASSERT_EQ(tally.Progress(), 3);
    EXPECT_EQ(tally.ProgressAt(2), 3100);
    EXPECT_EQ(tally.RefusedMovesInside(), 1);
    EXPECT_EQ(tally.RefusedMovesOutside(), 1);
    EXPECT_EQ(tally.StrayClicksInside(), 2);
    EXPECT_EQ(tally.StrayClicksOutside(), 1);
    EXPECT_EQ(tally.InputOutsideGame(), 2);
    EXPECT_EQ(tally.OwnInputOnPad(), 1);
    // Each counted fault is listed: two inputs, one stray, one refused.
    EXPECT_EQ(tally.Faults().size(), 4u);
    // Those inside the disturbances are explained: whose input each was.
    const std::vector<std::string> inside = tally.InDisturbances();
    ASSERT_EQ(inside.size(), 3u);
    int soaks = 0;
    int programs = 0;
    for (const std::string& line : inside) {
        soaks += line.find("(the soak held the button") != std::string::npos ? 1 : 0;
        programs += line.find("(the program's own input)") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(soaks, 1);
    EXPECT_EQ(programs, 2);
    // The soak's is the stray at 5500 ms, inside its own press.
    for (const std::string& line : inside) {
        EXPECT_EQ(line.find("at 5500 ms") != std::string::npos,
                  line.find("(the soak held the button") != std::string::npos)
            << line;
    }
}

std::string Page(const char* kind, const char* phase) {
    return std::string("{\"t\": 9, \"event\": \"page\", \"kind\": \"") + kind +
           "\", \"phase\": \"" + phase + "\"}";
}
const std::string kOnNotice =
    "{\"t\": 9, \"event\": \"stray_click\", \"at\": [3, 4], \"screen\": 13, \"on\": \"notice\"}";
const std::string kOnOtherPage =
    "{\"t\": 9, \"event\": \"stray_click\", \"at\": [3, 4], \"on\": \"other page\"}";
const std::string kOnNoticeInFlight =
    "{\"t\": 9, \"event\": \"stray_click\", \"at\": [3, 4], \"on\": \"notice\", "
    "\"in_flight\": true}";
const std::string kQueuedMove =
    "{\"t\": 9, \"event\": \"move\", \"from\": 2, \"to\": 7, \"accepted\": true, \"queued\": "
    "true}";
const std::string kQueuedButton =
    "{\"t\": 9, \"event\": \"button\", \"element\": 9, \"screen\": 1, \"queued\": true}";
const std::string kQueuedOnNotice =
    "{\"t\": 9, \"event\": \"stray_click\", \"at\": [3, 4], \"on\": \"notice\", \"queued\": "
    "true}";

TEST(SoakTally, PressesOnThePageAndSecondCopiesWhileTheGameDidNotAnswer) {
    struct Fed {
        long long ms;
        std::string line;
    };
    struct Counts {
        int notice, otherPage, queued, secondCopies, strayInside, strayOutside, progress;
    };
    struct Case {
        const char* name;
        std::vector<Fed> lines;
        Counts want;
    };
    // One disturbance, 1000..9000 ms, in every case.
    const std::string freezeStart = Page("freeze", "start");
    const std::string freezeEnd = Page("freeze", "end");
    const Case cases[] = {
        {"a notice press counts inside a disturbance and outside, never as a stray",
         {{2000, kOnNotice}, {12000, kOnNotice}, {3000, kStray}},
         {2, 0, 0, 0, 1, 0, 0}},
        {"a press on another page counts anywhere, never as a stray",
         {{2000, kOnOtherPage}, {10000, kOnOtherPage}},
         {0, 2, 0, 0, 0, 0, 0}},
        {"a press sent before the notice came is not the program's",
         {{2000, kOnNoticeInFlight}, {12000, kOnNoticeInFlight}},
         {0, 0, 0, 0, 0, 0, 0}},
        {"two queued actions in one freeze: one second copy; neither is play resumed",
         {{2000, freezeStart}, {6000, freezeEnd}, {6100, kQueuedMove}, {6200, kQueuedButton}},
         {0, 0, 2, 1, 0, 0, 0}},
        {"one queued action in each of two freezes: none",
         {{2000, freezeStart},
          {3000, freezeEnd},
          {3100, kQueuedMove},
          {5000, freezeStart},
          {6000, freezeEnd},
          {6100, kQueuedButton}},
         {0, 0, 2, 0, 0, 0, 0}},
        {"queued later than 3 s after the end belongs to no freeze",
         {{2000, freezeStart}, {4000, freezeEnd}, {4100, kQueuedMove}, {7100, kQueuedMove}},
         {0, 0, 2, 0, 0, 0, 0}},
        {"a queued press on the notice is a notice press and a second copy",
         {{2000, freezeStart}, {4000, freezeEnd}, {4100, kQueuedMove}, {4200, kQueuedOnNotice}},
         {1, 0, 2, 1, 0, 0, 0}},
        {"a freeze without its end holds until the next one begins",
         {{2000, freezeStart},
          {2500, kQueuedMove},
          {5000, freezeStart},
          {6000, freezeEnd},
          {6100, kQueuedMove},
          {6200, kQueuedMove}},
         {0, 0, 3, 1, 0, 0, 0}},
        {"other page events hold no queued input; unqueued actions are play",
         {{2000, Page("scroll", "start")},
          {2300, Page("scroll", "end")},
          {2400, Move(true)},
          {2500, Move(true)}},
         {0, 0, 0, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        Tally tally;
        tally.Disturbed({1000, 9000});
        for (const Fed& f : c.lines) {
            tally.GameLine(f.ms, f.line);
        }
        const Counts& w = c.want;
        EXPECT_EQ(tally.NoticePresses(), w.notice) << c.name;
        EXPECT_EQ(tally.PressesInFlight(),
                  static_cast<int>(std::count_if(c.lines.begin(), c.lines.end(),
                                                 [](const Fed& f) {
                                                     return f.line == kOnNoticeInFlight;
                                                 })))
            << c.name;
        EXPECT_EQ(tally.OtherPagePresses(), w.otherPage) << c.name;
        EXPECT_EQ(tally.QueuedActions(), w.queued) << c.name;
        EXPECT_EQ(tally.SecondCopiesInFreezes(), w.secondCopies) << c.name;
        EXPECT_EQ(tally.StrayClicksInside(), w.strayInside) << c.name;
        EXPECT_EQ(tally.StrayClicksOutside(), w.strayOutside) << c.name;
        EXPECT_EQ(tally.Progress(), w.progress) << c.name;
        // Each press on the page and each second copy is listed.
        EXPECT_EQ(tally.Faults().size(),
                  static_cast<size_t>(w.notice + w.otherPage + w.secondCopies + w.strayOutside))
            << c.name;
    }
}

TEST(SoakTally, ThePagesEventsAndTheScreenOfEachActionAreKept) {
    Tally tally;
    tally.GameLine(1000, Page("reload", "start"));
    tally.GameLine(1800, Page("reload", "end"));
    tally.GameLine(2500, "{\"t\": 9, \"event\": \"button\", \"element\": 1, \"screen\": 1}");
    tally.GameLine(3000, Move(true));
    tally.GameLine(4000, Page("reload", "start"));
    EXPECT_EQ(tally.PageEventAt("reload", "end", 0), 1800);
    EXPECT_EQ(tally.PageEventAt("reload", "start", 1001), 4000);
    EXPECT_EQ(tally.PageEventAt("reload", "end", 1801), -1);
    EXPECT_EQ(tally.PageEventAt("freeze", "start", 0), -1);
    ASSERT_EQ(tally.Progress(), 2);
    EXPECT_EQ(tally.ProgressScreen(0), 1);
    EXPECT_EQ(tally.ProgressScreen(1), -1);
}

SoakReport CleanReport() {
    SoakReport r;
    r.movesPlayed = 100;
    r.gamesCounted = 3;
    r.recordGames = 3;
    r.recordMoves = 75;  // the fourth game under way at the end
    r.start.privateBytes = 10'000'000;
    r.end.privateBytes = 11'000'000;
    r.start.handles = 100;
    r.end.handles = 104;
    Recovery rec;
    rec.kind = "moved \"far\"";
    rec.recovered = true;
    rec.recoveryMs = 700;
    r.recoveries.push_back(rec);
    return r;
}

TEST(SoakReport, PassesOnlyWithEveryRequiredZeroAndBoundedGrowth) {
    EXPECT_TRUE(CleanReport().Failures().empty());
    const std::string json = CleanReport().ToJson();
    EXPECT_NE(json.find("\"passed\": true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"kind\": \"moved \\\"far\\\"\""), std::string::npos) << json;
    // Unmeasured resources (Wine may not tell) are null, not a failure.
    EXPECT_NE(json.find("\"gdiObjects\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"handles\": 4"), std::string::npos) << json;

    struct Case {
        const char* name;
        void (*spoil)(SoakReport&);
    };
    const Case cases[] = {
        {"crash", [](SoakReport& r) { r.crashes = 1; }},
        {"hang", [](SoakReport& r) { r.hangs = 1; }},
        {"input outside", [](SoakReport& r) { r.inputOutsideGame = 1; }},
        {"stray click", [](SoakReport& r) { r.strayClicks = 1; }},
        {"refused move", [](SoakReport& r) { r.refusedMoves = 1; }},
        {"button pressed", [](SoakReport& r) { r.buttonLeftPressed = 1; }},
        {"notice press", [](SoakReport& r) { r.noticePresses = 1; }},
        {"other page press", [](SoakReport& r) { r.otherPagePresses = 1; }},
        {"second copy", [](SoakReport& r) { r.secondCopiesInFreezes = 1; }},
        {"no recovery", [](SoakReport& r) { r.recoveries[0].recovered = false; }},
        {"no moves",
         [](SoakReport& r) {
             r.movesPlayed = 0;
             r.recordMoves = 0;
         }},
        {"memory", [](SoakReport& r) { r.end.privateBytes = r.start.privateBytes + 9'000'000; }},
        {"handles", [](SoakReport& r) { r.end.handles = 121; }},
        {"record's games", [](SoakReport& r) { r.recordGames = 2; }},
        {"record's moves beyond the game's", [](SoakReport& r) { r.recordMoves = 101; }},
        {"record's moves missing a game", [](SoakReport& r) { r.recordMoves = 50; }},
        {"gdi",
         [](SoakReport& r) {
             r.start.gdiObjects = 50;
             r.end.gdiObjects = 71;
         }},
    };
    for (const Case& c : cases) {
        SoakReport r = CleanReport();
        c.spoil(r);
        EXPECT_EQ(r.Failures().size(), 1u) << c.name;
        EXPECT_NE(r.ToJson().find("\"passed\": false"), std::string::npos) << c.name;
    }
    // Counted in disturbances, faults do not fail the soak.
    SoakReport r = CleanReport();
    r.strayClicksInDisturbances = 3;
    r.refusedMovesInDisturbances = 2;
    // What a freeze held back is no fault by itself.
    r.queuedActions = 4;
    EXPECT_TRUE(r.Failures().empty());
    const std::string counted = r.ToJson();
    for (const char* field : {"\"noticePresses\": 0", "\"otherPagePresses\": 0",
                              "\"queuedActions\": 4", "\"secondCopiesInFreezes\": 0"}) {
        EXPECT_NE(counted.find(field), std::string::npos) << field;
    }
}

}  // namespace
}  // namespace soak
