// The arena's command line and its two outputs.
#include <gtest/gtest.h>

#include "tools/arena/arena_args.h"
#include "tools/arena/report.h"

TEST(ArenaArgs, ReadsEveryOption) {
    ArenaOptions o;
    std::string error;
    ASSERT_TRUE(ParseArenaArgs({"--games", "12", "--seed", "18446744073709551615", "--players",
                                "engine,random,bound-3,deep:samples=4:screened=0",
                                "--moves", "7", "--json", "--points", "run.pts"},
                               o, error))
        << error;
    EXPECT_EQ(o.config.games, 12);
    EXPECT_EQ(o.config.seed, 18446744073709551615ull);
    EXPECT_EQ(o.config.players, (std::vector<std::string>{"engine", "random", "bound-3",
                                                          "deep:samples=4:screened=0"}));
    EXPECT_EQ(o.config.moves, 7);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.pointsFile, "run.pts");

    ASSERT_TRUE(ParseArenaArgs({}, o, error));
    EXPECT_EQ(o.config.games, 1000);
    EXPECT_EQ(o.config.seed, 1u);
    EXPECT_EQ(o.config.moves, 25);
    EXPECT_EQ(o.config.players,
              (std::vector<std::string>{"random", "greedy", "engine", "engine-five", "lookahead",
                                        "deep"}));
    EXPECT_FALSE(o.json);
    EXPECT_FALSE(o.help);

    for (const char* help : {"--help", "-h"}) {
        ASSERT_TRUE(ParseArenaArgs({"--games", "2", help}, o, error)) << help;
        EXPECT_TRUE(o.help) << help;
        EXPECT_EQ(o.config.games, 2) << help;
    }
}

TEST(ArenaArgs, RefusesWhatItCannotRun) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--games"}, "--games needs a value"},
        {{"--players"}, "--players needs a value"},
        {{"--games", "0"}, "--games needs a whole number from 1 to 10000000, got '0'"},
        {{"--games", "12x"}, "--games needs a whole number from 1 to 10000000, got '12x'"},
        {{"--moves", "-3"}, "--moves needs a whole number from 1 to 100000, got '-3'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, got "
         "'18446744073709551616'"},
        {{"--players", "engine,wizard"}, "--players: unknown player 'wizard'"},
        {{"--players", "engine,"}, "--players: unknown player ''"},
        {{"--players", "engine,deep:beam=3"}, "--players: unknown player 'deep:beam=3'"},
        {{"--players", "engine,deep:samples=0"}, "--players: unknown player 'deep:samples=0'"},
        {{"--players", "engine,deep:samples="}, "--players: unknown player 'deep:samples='"},
        {{"--players", "engine,engine"}, "--players: 'engine' is named twice"},
        {{"--players", "random,greedy"},
         "--players must include engine: the other players are compared with it"},
        {{"--fast"}, "unknown argument '--fast'"},
    };
    for (const Case& c : cases) {
        ArenaOptions o;
        std::string error;
        EXPECT_FALSE(ParseArenaArgs(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

namespace {

PlayerRecord Record(const char* name, std::vector<int> points) {
    PlayerRecord r;
    r.name = name;
    r.points = std::move(points);
    r.moves = 25 * static_cast<long long>(r.points.size());
    r.thinkSeconds = 0.5;
    return r;
}

}  // namespace

TEST(ArenaReport, JsonHoldsEachPlayersSummaryAgainstTheEngine) {
    ArenaResult result;
    result.config.games = 4;
    result.config.seed = 9;
    result.config.players = {"engine", "greedy"};
    result.players = {Record("engine", {8, 9, 9, 10}), Record("greedy", {10, 12, 9, 15})};
    result.players[1].fives = 2;
    result.players[1].refillFreeMoves = 60;
    result.players[1].pointsDiffer = 3;
    result.players[1].boardDiffers = 4;
    result.players[1].mismatches = 5;
    result.players[1].blankExplosionMismatches = 4;
    result.players[1].otherMismatches = 1;
    EXPECT_EQ(FormatJson(result),
              "{\"games\": 4, \"seed\": 9, \"moves_per_game\": 25, \"players\": {"
              "\"engine\": {\"mean\": 9.000, \"median\": 9.000, \"ci95\": [0.000, 0.000], "
              "\"moves\": 25.000, \"five_in_a_row\": 0, \"ms_per_move\": 5.0000, "
              "\"ms_per_move_p99\": 0.0000, \"cpu_ms_per_move\": 0.0000, "
              "\"cpu_ms_per_move_p99\": 0.0000, \"refill_free_moves\": 0, "
              "\"model_mismatches\": 0}, "
              "\"greedy\": {\"mean\": 11.500, \"median\": 11.000, \"ci95\": [-0.812, 5.812], "
              "\"moves\": 25.000, \"five_in_a_row\": 2, \"ms_per_move\": 5.0000, "
              "\"ms_per_move_p99\": 0.0000, \"cpu_ms_per_move\": 0.0000, "
              "\"cpu_ms_per_move_p99\": 0.0000, \"refill_free_moves\": 60, \"model_mismatches\": 5}}, "
              "\"model_mismatches\": 5, \"model\": {\"moves\": 200, \"refill_free_moves\": 60, "
              "\"points_differ\": 3, \"board_differs\": 4, \"blank_explosion\": 4, "
              "\"other\": 1, \"refused_moves\": 0}}\n");

    const std::string table = FormatTable(result);
    EXPECT_NE(table.find("greedy              11.5    11.0   +2.5 [-0.8, +5.8]"), std::string::npos)
        << table;
    EXPECT_NE(table.find("greedy                 60              3              4           5"
                         "                4      1\n"
                         "all                    60              3              4           5"
                         "                4      1\n"
                         "model mismatches: 5 of 60 refill-free moves (200 moves played)"),
              std::string::npos)
        << table;
}

TEST(ArenaReport, OneGameHasNoInterval) {
    ArenaResult result;
    result.config.games = 1;
    result.players = {Record("engine", {8}), Record("random", {3})};
    const std::string json = FormatJson(result);
    EXPECT_NE(json.find("\"random\": {\"mean\": 3.000, \"median\": 3.000, \"ci95\": null"),
              std::string::npos)
        << json;
}

// A move's time by its 99th percentile (the nearest rank) beside the mean, in
// wall and processor time; the points file lists every game and move.
TEST(ArenaReport, TimesHaveTheir99thPercentileAndThePointsFileEveryGame) {
    ArenaResult result;
    result.config.games = 2;
    result.config.players = {"engine"};
    result.players = {Record("engine", {8, 9})};
    for (int ms = 100; ms >= 1; --ms) {
        result.players[0].moveMs.push_back(static_cast<float>(ms));
    }
    result.players[0].moveCpuMs = {2, 4.5f};
    const std::string json = FormatJson(result);
    EXPECT_NE(json.find("\"ms_per_move_p99\": 99.0000, \"cpu_ms_per_move\": 3.2500, "
                        "\"cpu_ms_per_move_p99\": 4.5000"),
              std::string::npos)
        << json;
    EXPECT_EQ(FormatPoints(result), "engine 8 9\nengine-ms 2.000 4.500\n");
}
