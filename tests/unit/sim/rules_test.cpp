// The simulated game's rules: drags on the cross, rotation, merges, explosions,
// refills from the seed, and the board notation.
#include <gtest/gtest.h>

#include "sim/notation.h"
#include "sim/rules.h"

using namespace ksim;

namespace {

Grid Parse(const char* text) {
    Grid g{};
    std::string error;
    EXPECT_TRUE(ParseGrid(text, g, error)) << error;
    return g;
}

}  // namespace

TEST(SimDrag, FollowsTheCross) {
    struct Case {
        int from, dx, dy;
        bool accepted;
        int to;
        const char* reason;
    } cases[] = {
        {2, 1, 0, true, 3, ""},  // middle column sideways: its row
        {22, -2, 0, true, 20, ""},
        {10, 0, 1, true, 15, ""},  // middle row up or down: its column
        {14, 0, -2, true, 4, ""},
        {12, 2, 0, true, 14, ""},  // the centre either way
        {12, 0, -1, true, 7, ""},
        {2, 0, 1, false, -1, "wrong direction"},   // middle column dragged down
        {10, 1, 0, false, -1, "wrong direction"},  // middle row dragged sideways
        {0, 1, 0, false, -1, "not on the cross"},
        {12, 0, 0, false, -1, "too short"},
        {2, 3, 0, false, -1, "off the board"},
    };
    for (const Case& c : cases) {
        DragVerdict v = JudgeDrag(c.from, c.dx, c.dy);
        EXPECT_EQ(v.accepted, c.accepted) << c.from << " " << c.dx << "," << c.dy;
        if (c.accepted) {
            EXPECT_EQ(v.move.to, c.to) << c.from;
        } else {
            EXPECT_EQ(v.reason, c.reason) << c.from;
        }
    }
}

TEST(SimRules, RotationWrapsAround) {
    Grid g =
        Parse("G1 Y1 B1 G2 Y2  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0");
    RotateLine(g, true, 0, 2);
    EXPECT_EQ(FormatGrid(g).substr(0, 14), "G2 Y2 G1 Y1 B1");
    RotateLine(g, true, 0, -2);
    EXPECT_EQ(FormatGrid(g).substr(0, 14), "G1 Y1 B1 G2 Y2");
}

TEST(SimRules, ThreeAlikeMergeIntoOneOfTheNextSize) {
    // Row 4 holds three small greens; a medium green of another size breaks nothing.
    Grid g =
        Parse(".0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  G1 G1 G1 G2 Y1");
    Step step;
    int points = 0;
    ASSERT_TRUE(MergeRuns(g, step, points));
    EXPECT_EQ(FormatGrid(g).substr(60), ".0 G2 .0 G2 Y1");
    EXPECT_EQ(points, kPointsMedium);
    EXPECT_TRUE(step.vanished[20] && step.grown[21] && step.vanished[22]);
    EXPECT_FALSE(MergeRuns(g, step, points));  // G2 G2 is only two
}

TEST(SimRules, CrossingRunsGrowOnceWhereTheMergeKindPutsIt) {
    // A column run down from the corner and a row run along row 2 share cell 10.
    const char* board =
        "Y1 .0 .0 .0 .0  Y1 .0 .0 .0 .0  Y1 Y1 Y1 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0";
    struct Case {
        const char* name;
        MergeKind kind;
        int grows;
    };
    for (const Case& c : {
             // The column run comes first in reading order and grows in its
             // middle; the row run meets it and vanishes whole.
             Case{"ordinary", MergeKind::kOrdinary, 5},
             // A crossings-only merge grows the shared crystal.
             Case{"crossings", MergeKind::kCrossings, 10},
         }) {
        Grid g = Parse(board);
        Step step;
        int points = 0;
        ASSERT_TRUE(MergeRuns(g, step, points, c.kind)) << c.name;
        EXPECT_EQ(g[c.grows].size, 2) << c.name;
        EXPECT_EQ(points, kPointsMedium) << c.name;
        int left = 0;
        for (const Cell& cell : g) {
            left += cell.HasCrystal();
        }
        EXPECT_EQ(left, 1) << c.name;
    }
}

TEST(SimRules, LargeRunExplodesAndGrowsItsBlock) {
    Grid g =
        Parse(".0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 G1 Y2 B3 .0  B3 B3 B3 Y1 .0  .0 G2 .0 .0 .0");
    Step merge;
    int points = 0;
    ASSERT_TRUE(MergeRuns(g, merge, points));
    EXPECT_TRUE(g[16].exploding);
    EXPECT_EQ(g[16].size, 3);
    Step blast;
    ASSERT_TRUE(ExplodeAll(g, blast, points));
    EXPECT_FALSE(g[16].HasCrystal());
    EXPECT_EQ(g[11].size, 2);  // small green in the block grew
    EXPECT_EQ(g[12].size, 3);  // medium yellow became large
    EXPECT_EQ(g[13].size, 3);  // a large crystal grows no further
    EXPECT_EQ(g[21].size, 3);
    EXPECT_EQ(g[18].size, 1);  // outside the block
    EXPECT_EQ(points, kPointsMedium + 2 * kPointsLarge);  // the growth only
}

TEST(SimRules, ARunAcrossTheDraggedLineGrowsWhereItCrossesIt) {
    // Column 0 rotated down by one brings G1 into the top-left corner: the row
    // run there grows on the dragged column, not in its middle.
    Grid g =
        Parse("B2 G1 G1 Y1 B1  Y1 B1 Y2 G2 Y1  G2 Y1 B1 B2 G1  B1 Y2 G2 Y1 B2  G1 B2 Y1 G2 Y2");
    Game game(5, 25);
    game.SetBoard(g);
    MoveResult r = game.Play({10, 15});
    ASSERT_GE(r.steps.size(), 2u);
    const Step& merge = r.steps[1];
    ASSERT_EQ(merge.kind, Step::kMerge);
    EXPECT_TRUE(merge.grown[0]);
    EXPECT_TRUE(merge.vanished[1] && merge.vanished[2]);
    EXPECT_EQ(game.Board()[0].color, 'G');
    EXPECT_EQ(game.Board()[0].size, 2);
}

TEST(SimRules, RunsAlongTheDraggedLineWaitForTheNextMerge) {
    // Row 2 rotated right by two makes G1 G1 G1 on its left; column 1 above
    // holds two more G1, so a column run crosses the row at cell 11.
    Game game(5, 25);
    game.SetBoard(
        Parse("Y2 G1 B1 Y1 B2  B1 G1 Y2 B2 Y1  G1 Y1 B2 G1 G1  Y2 B2 G2 Y1 B1  B1 Y2 Y1 G2 Y2"));
    MoveResult r = game.Play({12, 14});
    ASSERT_GE(r.steps.size(), 2u);
    const Step& first = r.steps[1];
    ASSERT_EQ(first.kind, Step::kMerge);
    // The column run merges into the crossing cell; the rest of the row stays.
    EXPECT_TRUE(first.grown[11]);
    EXPECT_TRUE(first.vanished[1] && first.vanished[6]);
    EXPECT_FALSE(first.vanished[10] || first.vanished[12]);
    EXPECT_EQ(first.after[10], (Cell{'G', 1}));
    EXPECT_EQ(first.after[12], (Cell{'G', 1}));

    // Without the column run, the row run alone is taken by the next merge and
    // grows in its middle.
    Game plain(5, 25);
    plain.SetBoard(
        Parse("Y2 Y1 B1 Y1 B2  B1 B2 Y2 B2 Y1  G1 Y1 B2 G1 G1  Y2 B2 G2 Y1 B1  B1 Y2 Y1 G2 Y2"));
    MoveResult q = plain.Play({12, 14});
    ASSERT_GE(q.steps.size(), 2u);
    ASSERT_EQ(q.steps[1].kind, Step::kMerge);
    EXPECT_TRUE(q.steps[1].grown[11]);
    EXPECT_TRUE(q.steps[1].vanished[10] && q.steps[1].vanished[12]);
    EXPECT_GE(q.points, kPointsMedium);
}

TEST(SimRules, CrystalsFallAndTheTopRefillsFromTheSeed) {
    Grid g =
        Parse("G1 .0 .0 .0 .0  Y2 .0 .0 .0 .0  .0 .0 .0 .0 .0  B1 .0 .0 .0 .0  .0 .0 .0 .0 .0");
    Game a(42, 25), b(42, 25), c(43, 25);
    Grid ga = g, gb = g, gc = g;
    Step sa, sb, sc;
    FallAndRefill(ga, sa, a);
    FallAndRefill(gb, sb, b);
    FallAndRefill(gc, sc, c);
    // Column 0 keeps its order at the bottom; every other cell is refilled.
    EXPECT_EQ(ga[20].color, 'B');
    EXPECT_EQ(ga[15].color, 'Y');
    EXPECT_EQ(ga[10].color, 'G');
    EXPECT_EQ(sa.fell[20], 1);
    EXPECT_EQ(sa.fell[15], 2);
    for (const Cell& cell : ga) {
        EXPECT_TRUE(cell.HasCrystal());
    }
    EXPECT_EQ(ga, gb);  // same seed, same refills
    EXPECT_NE(ga, gc);
}

TEST(SimRules, SameSeedSameGameAndBoardsStartAtRest) {
    for (uint64_t seed : {1ull, 2ull, 99ull}) {
        Game a(seed, 25), b(seed, 25);
        EXPECT_EQ(a.Board(), b.Board());
        Grid g = a.Board();
        Step s;
        int points = 0;
        EXPECT_FALSE(MergeRuns(g, s, points)) << seed;
        MoveResult ra = a.Play({12, 13});
        MoveResult rb = b.Play({12, 13});
        EXPECT_EQ(a.Board(), b.Board());
        EXPECT_EQ(ra.points, rb.points);
        EXPECT_EQ(a.MovesMade(), 1);
    }
}

TEST(SimRules, MoveResolvesUntilTheBoardRests) {
    // Rotating the middle row right by one lines up three small blues in
    // column 2; the cascade goes on until no run is left.
    Grid g =
        Parse("Y1 G2 B1 Y2 G1  G2 Y1 B1 G1 Y2  Y2 B1 G1 Y1 G2  G1 Y2 Y1 G2 B2  B2 G1 Y2 B1 Y1");
    Game game(7, 25);
    game.SetBoard(g);
    MoveResult r = game.Play({12, 13});
    ASSERT_GE(r.steps.size(), 3u);
    EXPECT_EQ(r.steps[0].kind, Step::kRotate);
    EXPECT_EQ(r.steps[1].kind, Step::kMerge);
    EXPECT_EQ(r.steps[2].kind, Step::kFall);
    EXPECT_GE(r.points, kPointsMedium);
    Grid rest = game.Board();
    Step s;
    int p = 0;
    EXPECT_FALSE(MergeRuns(rest, s, p));
    EXPECT_EQ(game.Points(), r.points);
}

TEST(SimNotation, RejectsBadBoardsWithAReason) {
    Grid g{};
    std::string error;
    EXPECT_FALSE(ParseGrid("G1 G1", g, error));
    EXPECT_NE(error.find("25 tokens"), std::string::npos);
    std::string board;
    for (int i = 0; i < 24; ++i) {
        board += "G1 ";
    }
    EXPECT_FALSE(ParseGrid(board + "Q1", g, error));
    EXPECT_FALSE(ParseGrid(board + "G4", g, error));
    EXPECT_FALSE(ParseGrid(board + "G1rx", g, error));  // flags out of order
    EXPECT_TRUE(ParseGrid(board + "B3xrm", g, error)) << error;
    EXPECT_TRUE(g[24].exploding);
    EXPECT_EQ(FormatGrid(g).substr(0, 6), "G1 G1 ");
}
