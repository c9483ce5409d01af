// tallowin-cli commands, run in-process: exact output formats and refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/cli/cli.h"

namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

CliResult RunCommand(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> WithBoard(std::vector<std::string> args, const std::string& board) {
    args.push_back(board);
    return args;
}

std::string Repeat(const std::string& token, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += token;
    }
    return text;
}

const std::string kOnlyCornerCrystal =
    ".0 .0 .0 .0 G1  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0";
const std::string kFiveInAColumn =
    "G1 G0 G0 G0 G0  G1 G0 G0 G0 G0  G0 G0 G1 G0 G0  G1 G0 G0 G0 G0  G1 G0 G0 G0 G0";

TEST(Cli, MovesPrintsPairsInSearchOrder) {
    CliResult r = RunCommand(WithBoard({"moves"}, kOnlyCornerCrystal));
    EXPECT_EQ(r.status, kCliOk);
    EXPECT_EQ(r.out, "[[2,4],[14,4]]\n");
    EXPECT_EQ(r.err, "");

    r = RunCommand(WithBoard({"moves"}, std::string(
                                     ".0 .0 .0 .0 .0  .0 .0 .0 .0 .0  .0 .0 .0 .0 .0  "
                                     ".0 .0 .0 .0 .0  .0 .0 .0 .0 .0")));
    EXPECT_EQ(r.out, "[]\n");

    // Tokens may also come one per argument.
    std::vector<std::string> args = {"moves"};
    for (int i = 0; i < 25; ++i) {
        args.push_back("Y2");
    }
    r = RunCommand(args);
    EXPECT_EQ(r.status, kCliOk);
    EXPECT_EQ(r.out.substr(0, 25), "[[2,0],[2,1],[2,3],[2,4],");
}

TEST(Cli, SimulatePrintsPointsAndTheBoardWithFlags) {
    CliResult r = RunCommand(WithBoard({"simulate", "--five-in-a-row", "12", "10"}, kFiveInAColumn));
    EXPECT_EQ(r.status, kCliOk) << r.err;
    EXPECT_EQ(r.out,
              "{\"points\": 505, \"board\": \".0r G0 G0 G0 G0 .0r G0 G0 G0 G0 .0r G0 G0 G0 G0 "
              ".0r G0 G0 G0 G0 G2 G0 G0 G0 G0\"}\n");

    r = RunCommand(WithBoard({"simulate", "12", "10"}, kFiveInAColumn));
    EXPECT_EQ(r.out.substr(0, 14), "{\"points\": 8, ");
}

TEST(Cli, SolvePrintsTheBestPathAndItsValue) {
    CliResult r = RunCommand(WithBoard({"solve"}, kFiveInAColumn));
    EXPECT_EQ(r.status, kCliOk) << r.err;
    EXPECT_EQ(r.out, "{\"path\": [10, 0], \"score\": 8}\n");
    r = RunCommand(WithBoard({"solve", "--five-in-a-row"}, kFiveInAColumn));
    EXPECT_EQ(r.out, "{\"path\": [12, 10], \"score\": 505}\n");
    r = RunCommand(WithBoard({"solve"}, Repeat(".2 ", 25)));
    EXPECT_EQ(r.out, "{\"path\": [], \"score\": null}\n");
    r = RunCommand(WithBoard({"solve"},
                             "G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  G0 G0 G0 G0 G0  "
                             "G0 G0 G0 G0 G0"));
    EXPECT_EQ(r.out, "{\"path\": [22, 24, 22, 24], \"score\": 0}\n");
}

TEST(Cli, BadInputIsOneLineOnStandardErrorAndStatusTwo) {
    const std::string shortBoard = "G1 G1 G1";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"moves", shortBoard},
        WithBoard({"moves", "--five-in-a-row"}, kOnlyCornerCrystal),
        WithBoard({"moves", "--bogus"}, kOnlyCornerCrystal),
        {"moves", kOnlyCornerCrystal + " G1"},
        {"moves", ".0 .0 .0 .0 Q1 " + kOnlyCornerCrystal.substr(15)},
        WithBoard({"simulate", "--fast", "12", "10"}, kFiveInAColumn),
        WithBoard({"simulate", "12"}, kFiveInAColumn),
        {"simulate"},
        WithBoard({"simulate", "25", "10"}, kFiveInAColumn),
        WithBoard({"simulate", "-1", "10"}, kFiveInAColumn),
        WithBoard({"simulate", "12", "x"}, kFiveInAColumn),
        // 2^32 + 12 would wrap to 12, a legal move.
        WithBoard({"simulate", "4294967308", "10"}, kFiveInAColumn),
        WithBoard({"simulate", "12", "-2147483649"}, kFiveInAColumn),
        WithBoard({"simulate", "0", "4"}, kFiveInAColumn),    // not on the cross
        WithBoard({"simulate", "2", "7"}, kFiveInAColumn),    // along the cross
        WithBoard({"simulate", "12", "12"}, kFiveInAColumn),  // no movement
        WithBoard({"simulate", "2", "0"}, kOnlyCornerCrystal),  // both cells empty
        {"solve"},
        {"solve", shortBoard},
        WithBoard({"solve", "--deep"}, kFiveInAColumn),
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) {
            shown += a + " | ";
        }
        CliResult r = RunCommand(args);
        EXPECT_EQ(r.status, kCliBadInput) << shown;
        EXPECT_EQ(r.out, "") << shown;
        ASSERT_FALSE(r.err.empty()) << shown;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << r.err;
    }
}

}  // namespace
