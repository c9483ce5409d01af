// The soak's portable rules: its seeded plan, the sorting of what the game
// and the decoys saw into inside and outside the disturbances, and the
// report's verdict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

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
}

SoakReport CleanReport() {
    SoakReport r;
    r.movesPlayed = 100;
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
        {"no recovery", [](SoakReport& r) { r.recoveries[0].recovered = false; }},
        {"no moves", [](SoakReport& r) { r.movesPlayed = 0; }},
        {"memory", [](SoakReport& r) { r.end.privateBytes = r.start.privateBytes + 9'000'000; }},
        {"handles", [](SoakReport& r) { r.end.handles = 121; }},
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
    EXPECT_TRUE(r.Failures().empty());
}

}  // namespace
}  // namespace soak
