// Whole seeded runs of the arena: the same seed gives the same games, the
// players meet the same games, and every move is checked.
#include <gtest/gtest.h>

#include "tools/arena/arena.h"
#include "tools/arena/report.h"

namespace {

ArenaConfig SmallRun(uint64_t seed) {
    ArenaConfig config;
    config.games = 3;
    config.seed = seed;
    config.players = {"random", "greedy", "engine", "engine-five", "lookahead", "deep"};
    return config;
}

// Everything but the time spent thinking.
std::string Outcome(ArenaResult result) {
    for (PlayerRecord& r : result.players) {
        r.thinkSeconds = 0;
        r.moveMs.clear();
        r.moveCpuMs.clear();
    }
    return FormatJson(result);
}

}  // namespace

TEST(ArenaRun, TheSameSeedGivesTheSameGames) {
    int progressCalls = 0;
    const ArenaResult first = RunArena(SmallRun(42), [&](int done, const ArenaResult& sofar) {
        ++progressCalls;
        EXPECT_EQ(done, progressCalls);
        EXPECT_EQ(sofar.players[0].points.size(), static_cast<size_t>(done));
    });
    EXPECT_EQ(progressCalls, 3);
    const ArenaResult again = RunArena(SmallRun(42), nullptr);
    ASSERT_EQ(first.players.size(), 6u);
    for (size_t p = 0; p < first.players.size(); ++p) {
        EXPECT_EQ(first.players[p].points, again.players[p].points) << first.players[p].name;
        EXPECT_EQ(first.players[p].moves, 3 * 25) << first.players[p].name;
        EXPECT_EQ(first.players[p].refusedMoves, 0) << first.players[p].name;
    }
    EXPECT_EQ(Outcome(first), Outcome(again));

    // Another seed, other games.
    const ArenaResult other = RunArena(SmallRun(43), nullptr);
    EXPECT_NE(other.players[2].points, first.players[2].points);
}

TEST(ArenaRun, APlayersGamesDoNotDependOnTheOthers) {
    ArenaConfig alone = SmallRun(7);
    alone.players = {"engine", "random"};
    const ArenaResult pair = RunArena(alone, nullptr);
    const ArenaResult all = RunArena(SmallRun(7), nullptr);
    EXPECT_EQ(pair.players[0].points, all.players[2].points);  // engine
    EXPECT_EQ(pair.players[1].points, all.players[0].points);  // random
}

TEST(ArenaRun, EveryMoveIsHeldAgainstTheForecast) {
    ArenaConfig config = SmallRun(5);
    config.players = {"engine"};
    config.games = 4;
    const ArenaResult result = RunArena(config, nullptr);
    const PlayerRecord& engine = result.players[0];
    // Some moves use crystals from above and are not held against the engine;
    // the rest all are, and a mismatch is one of them that differs.
    EXPECT_GT(engine.refillFreeMoves, 0);
    EXPECT_LT(engine.refillFreeMoves, engine.moves);
    EXPECT_LE(engine.mismatches, engine.pointsDiffer + engine.boardDiffers);
    EXPECT_GE(engine.mismatches, std::max(engine.pointsDiffer, engine.boardDiffers));
    EXPECT_EQ(engine.mismatches, engine.blankExplosionMismatches + engine.otherMismatches);
    // The game follows the model's rules: the engine's points are right on every
    // move it could foresee.
    EXPECT_EQ(engine.pointsDiffer, 0);
}

TEST(ArenaRun, AnUnknownPlayerPlaysNothing) {
    ArenaConfig config = SmallRun(1);
    config.players = {"engine", "nobody"};
    EXPECT_TRUE(RunArena(config, nullptr).players.empty());
}
