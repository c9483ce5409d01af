// The demo's options, its tally of the game's log, the lines it prints and
// the rule that ends a demo in which nothing moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/demo/demo_options.h"
#include "tools/demo/demo_tally.h"

namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    int games;
    int speed;
    uint64_t seed;
    std::string error;  // a part of the message when not ok
};

class DemoOptionsCases : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DemoOptionsCases, ParseOrExplain) {
    const OptionsCase& c = GetParam();
    DemoOptions options;
    std::string error;
    EXPECT_EQ(ParseDemoOptions(c.args, options, error), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(options.games, c.games);
        EXPECT_EQ(options.speed, c.speed);
        EXPECT_EQ(options.seed, c.seed);
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoOptionsCases,
    ::testing::Values(
        OptionsCase{"Defaults", {}, true, 3, kDemoDefaultSpeed, 1, ""},
        OptionsCase{
            "AllGiven", {"--games", "5", "--speed", "10", "--seed", "42"}, true, 5, 10, 42, ""},
        OptionsCase{"EqualsForm", {"--games=1", "--speed=1", "--seed=0"}, true, 1, 1, 0, ""},
        OptionsCase{"LargestSeed",
                    {"--seed", "9223372036854775807"},
                    true,
                    3,
                    kDemoDefaultSpeed,
                    9223372036854775807ull,
                    ""},
        OptionsCase{"SeedTooLarge", {"--seed", "9223372036854775808"}, false, 0, 0, 0, "--seed"},
        OptionsCase{
            "NoGames", {"--games", "0"}, false, 0, 0, 0, "--games needs a whole number from 1"},
        OptionsCase{"SpeedBelowRange", {"--speed", "0"}, false, 0, 0, 0, "from 1 to 10"},
        OptionsCase{"SpeedAboveRange", {"--speed", "11"}, false, 0, 0, 0, "from 1 to 10"},
        OptionsCase{"NotANumber", {"--games", "3x"}, false, 0, 0, 0, "'3x'"},
        OptionsCase{"Negative", {"--games", "-1"}, false, 0, 0, 0, "'-1'"},
        OptionsCase{"MissingValue", {"--games"}, false, 0, 0, 0, "--games needs a value"},
        OptionsCase{"EmptyOut", {"--out="}, false, 0, 0, 0, "--out needs a folder"},
        OptionsCase{"TooManyFrames", {"--frames", "1001"}, false, 0, 0, 0, "from 0 to 1000"},
        OptionsCase{"Unknown", {"--fast"}, false, 0, 0, 0, "unknown argument '--fast'"},
        OptionsCase{
            "UnknownWithValue", {"--fast=1"}, false, 0, 0, 0, "unknown argument '--fast=1'"},
        OptionsCase{"TooManyMoves", {"--moves=501"}, false, 0, 0, 0, "from 1 to 500"},
        OptionsCase{"EmptyOutGivenApart", {"--out", ""}, false, 0, 0, 0, "--out needs a folder"}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

TEST(DemoOptions, KeepsTheFolderMovesAndFramesAndAsksForHelp) {
    DemoOptions options;
    std::string error;
    ASSERT_TRUE(ParseDemoOptions(
        {"--out", "Z:\\a b\\demo", "--moves", "7", "--frames", "0", "--help"}, options, error));
    EXPECT_EQ(options.outDir, "Z:\\a b\\demo");
    EXPECT_EQ(options.moves, 7);
    EXPECT_EQ(options.frames, 0);
    EXPECT_TRUE(options.help);

    for (const char* help : {"-h", "--help=yes"}) {
        DemoOptions asked;
        ASSERT_TRUE(ParseDemoOptions({help, "--games", "2"}, asked, error)) << help;
        EXPECT_TRUE(asked.help) << help;
        EXPECT_EQ(asked.games, 2) << help;
    }
}

// Two whole games and the start of a third, as korvane-sim logs them, with
// one refused move and one stray click along the way.
const std::vector<std::string> kGameLog = {
    R"({"t": 0, "event": "screen", "screen": 1})",
    R"({"t": 900, "event": "button", "element": 1, "screen": 1})",
    R"({"t": 1500, "event": "game_start", "game": 1, "board": "G1 ..."})",
    R"({"t": 2700, "event": "move", "from": 12, "to": 13, "accepted": true, "points": 30, "board": "x"})",
    R"({"t": 3900, "event": "move", "from": 2, "to": 7, "accepted": false, "reason": "board moving"})",
    R"({"t": 5100, "event": "move", "from": 7, "to": 12, "accepted": true, "points": 5, "board": "x"})",
    R"({"t": 6000, "event": "game_end", "points": 35, "moves": 2, "why": "moves"})",
    R"({"t": 6000, "event": "screen", "screen": 8})",
    R"({"t": 7200, "event": "stray_click", "at": [10, 20], "screen": 8})",
    R"({"t": 9000, "event": "game_start", "game": 2, "board": "B2 ..."})",
    R"({"t": 10200, "event": "move", "from": 10, "to": 11, "accepted": true, "points": 0, "board": "x"})",
    R"({"t": 11400, "event": "move", "from": 22, "to": 17, "accepted": true, "points": 120, "board": "x"})",
    R"({"t": 52345, "event": "game_end", "points": 120, "moves": 2, "why": "moves"})",
    R"({"t": 56000, "event": "game_start", "game": 3, "board": "Y1 ..."})",
    R"({"t": 57200, "event": "move", "from": 2, "to": 22, "accepted": true, "points": 15, "board": "x"})",
};

TEST(DemoTally, CountsGamesMovesAndTheInputTheGameDidNotWant) {
    const GameLogTally tally = TallyGameLog(kGameLog);
    ASSERT_EQ(tally.games.size(), 2u);
    EXPECT_EQ(tally.games[0].number, 1);
    EXPECT_EQ(tally.games[0].moves, 2);
    EXPECT_EQ(tally.games[0].points, 35);
    EXPECT_EQ(tally.games[0].ms, 4500);
    EXPECT_EQ(tally.games[1].number, 2);
    EXPECT_EQ(tally.games[1].points, 120);
    EXPECT_EQ(tally.games[1].ms, 43345);
    EXPECT_EQ(tally.gamesStarted, 3);
    EXPECT_EQ(tally.movesAccepted, 5);
    EXPECT_EQ(tally.movesThisGame, 1);
    EXPECT_EQ(tally.refusedMoves, 1);
    EXPECT_EQ(tally.strayClicks, 1);

    EXPECT_EQ(ProgressLine(tally.games[1]), "game 2: 2 moves, 120 points, 43.3 s");
    // The moves of the finished games; the third one's move is not among them.
    EXPECT_EQ(SummaryText(tally, 2, 133999),
              "games finished:  2 of 2\n"
              "moves played:    4\n"
              "points per game: 35 120\n"
              "stray clicks:    1\n"
              "refused moves:   1\n"
              "elapsed:         2 min 13 s\n");
}

TEST(DemoTally, AnEmptyLogHasNothingToReport) {
    const GameLogTally tally = TallyGameLog({});
    EXPECT_TRUE(tally.games.empty());
    EXPECT_EQ(tally.gamesStarted, 0);
    EXPECT_EQ(SummaryText(tally, 3, 0),
              "games finished:  0 of 3\n"
              "moves played:    0\n"
              "points per game: -\n"
              "stray clicks:    0\n"
              "refused moves:   0\n"
              "elapsed:         0.0 s\n");
    EXPECT_FALSE(DemoSucceeded(tally, 3));
}

TEST(DemoTally, SucceedsOnlyWithEveryGameAndCleanInput) {
    GameLogTally clean;
    clean.games.resize(3);
    EXPECT_TRUE(DemoSucceeded(clean, 3));
    EXPECT_FALSE(DemoSucceeded(clean, 4));
    GameLogTally stray = clean;
    stray.strayClicks = 1;
    EXPECT_FALSE(DemoSucceeded(stray, 3));
    GameLogTally refused = clean;
    refused.refusedMoves = 1;
    EXPECT_FALSE(DemoSucceeded(refused, 3));
}

TEST(DemoTally, DurationsInSecondsThenMinutes) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0.0 s"},         {41299, "41.2 s"},      {59999, "59.9 s"},
        {60000, "1 min 0 s"}, {133999, "2 min 13 s"}, {3600000, "60 min 0 s"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(DurationText(ms), text) << ms;
    }
}

TEST(MoveWatchdog, StallsAMinuteAfterTheLastMove) {
    MoveWatchdog watchdog(1000);
    watchdog.Note(0, 30000);
    EXPECT_FALSE(watchdog.Stalled(1000 + kNoMoveLimitMs - 1));
    EXPECT_TRUE(watchdog.Stalled(1000 + kNoMoveLimitMs));
    // A move counts from its own time; seeing the same count again does not.
    watchdog.Note(1, 50000);
    watchdog.Note(1, 100000);
    EXPECT_FALSE(watchdog.Stalled(50000 + kNoMoveLimitMs - 1));
    EXPECT_TRUE(watchdog.Stalled(50000 + kNoMoveLimitMs));
}

}  // namespace
