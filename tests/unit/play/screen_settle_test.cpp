// The settle rule: when automatic play may act on what it read.
#include <gtest/gtest.h>

#include "play/screen_settle.h"

namespace {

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

}  // namespace
