// The application shell's small rules: the command line, the window's size on
// high-resolution screens, the answer to a second start and the trace's JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/screen_settle.h"
#include "app/second_start.h"
#include "app/trace.h"
#include "app/window_layout.h"

namespace {

TEST(CommandLine, TraceSwitchAndWhatItIgnores) {
    struct Case {
        std::vector<std::string> args;
        std::string trace;
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {{}, "", {}},
        {{"--trace", "C:\\t.jsonl"}, "C:\\t.jsonl", {}},
        {{"--trace=out file.jsonl"}, "out file.jsonl", {}},
        {{"--trace"}, "", {"--trace"}},
        {{"--trace", ""}, "", {"--trace", ""}},
        {{"--trace="}, "", {"--trace="}},
        {{"/x", "--trace", "a", "b"}, "a", {"/x", "b"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.tracePath, c.trace);
        EXPECT_EQ(line.ignored, c.ignored);
    }
}

TEST(WindowLayout, HighResolutionFactors) {
    struct Case {
        int dpi;
        bool grows;
        int width, height;
    };
    // Skin 227 x 328: width x 1.03, height x 1.18 / 1.21 / 1.39, truncated.
    const Case cases[] = {{96, false, 0, 0},     {97, true, 233, 387},  {120, true, 233, 387},
                          {121, true, 233, 396}, {144, true, 233, 396}, {145, true, 233, 455},
                          {150, true, 233, 455}};
    for (const Case& c : cases) {
        WindowSize size;
        EXPECT_EQ(HighResolutionWindowSize(c.dpi, c.dpi, 227, 328, size), c.grows) << c.dpi;
        if (c.grows) {
            EXPECT_EQ(size.width, c.width) << c.dpi;
            EXPECT_EQ(size.height, c.height) << c.dpi;
        }
    }
    WindowSize size;
    EXPECT_FALSE(HighResolutionWindowSize(96, 97, 227, 328, size));  // sum 193
    EXPECT_TRUE(HighResolutionWindowSize(96, 98, 227, 328, size));   // sum 194
}

TEST(ScreenSettle, WaitsForTheAnswerAcrossTheTickCountsWrap) {
    ScreenSettle settle;
    const std::uint32_t clicked = 0xFFFFFF00u;  // 256 ms before the tick count wraps
    EXPECT_EQ(settle.Read("A", clicked - 300), SettleVerdict::New);
    EXPECT_EQ(settle.Read("A", clicked - 300 + kSettleConfirmMs - 1), SettleVerdict::Confirming);
    EXPECT_EQ(settle.Read("A", clicked - 300 + kSettleConfirmMs), SettleVerdict::Settled);
    settle.Acted("A", clicked);
    EXPECT_EQ(settle.Read("A", 0x100u), SettleVerdict::New);  // a read from before may be stale
    EXPECT_EQ(settle.Read("A", 0x200u), SettleVerdict::Unanswered);
    EXPECT_EQ(settle.Read("A", clicked + kActionAnswerMs), SettleVerdict::Settled);
    // Another screen is the answer: acted on once it has read the same long enough.
    settle.Acted("A", clicked + kActionAnswerMs);
    EXPECT_EQ(settle.Read("B", 0x1000u), SettleVerdict::New);
    EXPECT_EQ(settle.Read("B", 0x1100u), SettleVerdict::Settled);
    settle.Reset();
    EXPECT_EQ(settle.Read("B", 0x1200u), SettleVerdict::New);
}

TEST(ScreenSettle, AScreenThatKeepsMovingIsStalledAfterTheBound) {
    ScreenSettle settle;
    const std::uint32_t start = 0xFFFFF000u;  // across the tick count's wrap
    std::uint32_t now = start;
    EXPECT_EQ(settle.Read("frame 0", now), SettleVerdict::New);
    int frame = 0;
    while (now - start < kSettleStallMs) {
        EXPECT_FALSE(settle.Stalled()) << frame;
        now += kSettleReadMs;
        settle.Read("frame " + std::to_string(++frame), now);
    }
    EXPECT_TRUE(settle.Stalled());
    EXPECT_EQ(settle.WaitedMs(), kSettleStallMs);
    // It stands still at last: settled once confirmed, and the wait is over.
    now += kSettleConfirmMs;
    EXPECT_EQ(settle.Read("frame " + std::to_string(frame), now), SettleVerdict::Settled);
    EXPECT_FALSE(settle.Stalled());
    EXPECT_EQ(settle.WaitedMs(), 0u);
    // An action's wait for its answer is a new wait, however long the last one.
    settle.Read("x", now + 100);
    settle.Read("y", now + kSettleStallMs + 100);
    ASSERT_TRUE(settle.Stalled());
    settle.Acted("y", now + kSettleStallMs + 200);
    settle.Read("y", now + kSettleStallMs + 300);
    EXPECT_FALSE(settle.Stalled());
}

TEST(ScreenSettle, TheSignatureSeesCrystalsMoveUnderAnUnchangedText) {
    const std::string text = "board";
    CellList board(25);
    for (int i = 0; i < 25; ++i) {
        const int colors[] = {kColorGreen, kColorYellow, kColorBlue};
        board[i].color = colors[i % 3];
        board[i].size = kSizeSmall;
        board[i].posX = 100 + 40 * (i % 5);
        board[i].posY = 200 + 40 * (i / 5);
    }
    const std::string still = ReadSignature({text, board});
    EXPECT_EQ(ReadSignature({text, board}), still);
    CellList falling = board;
    falling[7].posY += 12;  // the same crystals, one of them still on its way down
    CellList grown = board;
    grown[7].size = kSizeMedium;
    CellList elsewhere = board;  // the window moved: every crystal 40 px to the right
    for (crystals& cell : elsewhere) {
        cell.posX += 40;
    }
    EXPECT_NE(ReadSignature({text, falling}), still);
    EXPECT_NE(ReadSignature({text, grown}), still);
    EXPECT_NE(ReadSignature({text, elsewhere}), still);
    EXPECT_NE(ReadSignature({"other", board}), still);
    EXPECT_NE(ReadSignature({text, {}}), still);  // the board is gone, the text is not
}

TEST(SecondStart, TheRunningWindowComesForwardAsItStands) {
    struct Case {
        const char* name;
        MainWindowState state;
        BringForwardPlan plan;  // restore, removeTrayIcon, activateDialog
    };
    const Case cases[] = {
        {"shown", {false, false, false}, {false, false, false}},
        {"in the tray", {true, false, false}, {true, true, false}},
        {"minimised", {false, true, false}, {true, false, false}},
        {"dialog open", {false, false, true}, {false, false, true}},
        {"dialog open from the tray", {true, false, true}, {true, true, true}},
        {"minimised with a dialog", {false, true, true}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BringForwardPlan plan = PlanBringForward(c.state);
        EXPECT_EQ(plan.restore, c.plan.restore);
        EXPECT_EQ(plan.removeTrayIcon, c.plan.removeTrayIcon);
        EXPECT_EQ(plan.activateDialog, c.plan.activateDialog);
    }
}

TEST(Trace, LinesAreJsonWithTheirTime) {
    EXPECT_EQ(JsonEscape("a\"b\\c\nd\x01\xe9"), "a\\\"b\\\\c\\nd\\u0001\\u00e9");
    // UTF-8 goes through as it is; what is not UTF-8 is escaped byte by byte.
    const struct {
        const char* text;
        const char* json;
    } utf8[] = {
        {"\xD0\x96-\xE7\x8E\xA9-\xF0\x9F\x8E\xB2", "\xD0\x96-\xE7\x8E\xA9-\xF0\x9F\x8E\xB2"},
        {"\xD0", "\\u00d0"},                        // cut short
        {"\xC0\x80", "\\u00c0\\u0080"},             // overlong
        {"\xED\xA0\x80", "\\u00ed\\u00a0\\u0080"},  // a surrogate
        {"\xE7\x8E", "\\u00e7\\u008e"},             // cut short
    };
    for (const auto& c : utf8) {
        EXPECT_EQ(JsonEscape(c.text), c.json) << c.json;
    }
    const auto path = std::filesystem::temp_directory_path() / "tallowin_trace_test.jsonl";
    {
        Trace trace;
        EXPECT_FALSE(trace.IsOn());
        trace.Write(JsonLine("lost"));  // off: nothing, no crash
        ASSERT_TRUE(trace.Open(path.string()));
        trace.Write(JsonLine("status").Int("pane", 0).Str("text", "Game \"Not\" Found"));
        trace.Write(JsonLine("step").Ms("readMs", 12.345).Raw("codes", "[28]"));
        EXPECT_GE(trace.SinceMs(Trace::Clock::now()), 0.0);
    }
    std::ifstream in(path);
    std::string first, second, rest;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, rest);
    EXPECT_EQ(first.substr(first.find(", ")),
              ", \"event\": \"status\", \"pane\": 0, \"text\": \"Game \\\"Not\\\" Found\"}");
    EXPECT_EQ(first.rfind("{\"t\": ", 0), 0u);
    EXPECT_EQ(second.substr(second.find(", ")),
              ", \"event\": \"step\", \"readMs\": 12.3, \"codes\": [28]}");
    EXPECT_TRUE(rest.empty());
    in.close();  // Windows removes no file that is still open
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    Trace bad;
    EXPECT_FALSE(bad.Open(""));
    EXPECT_FALSE(
        bad.Open((std::filesystem::temp_directory_path() / "no/such/dir/t.jsonl").string()));
}

}  // namespace
