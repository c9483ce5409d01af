// The board notation: round trip and refusals.
#include <gtest/gtest.h>

#include <random>

#include "engine/notation.h"

namespace {

TEST(Notation, RoundTripKeepsEveryFieldButCoordinates) {
    std::mt19937 rng(42);
    static constexpr int kColors[] = {kColorNone, kColorGreen, kColorYellow, kColorBlue,
                                      kColorVacated};
    for (int n = 0; n < 200; ++n) {
        Board board;
        for (crystals& cell : board) {
            cell.color = kColors[rng() % 5];
            cell.size = static_cast<int>(rng() % 4);
            cell.exploding = rng() % 4 == 0;
            cell.refill = rng() % 4 == 0;
            cell.marked = rng() % 4 == 0;
        }
        const std::string text = FormatBoard(board);
        Board parsed;
        std::string error;
        ASSERT_TRUE(ParseBoard(text, parsed, error)) << error;
        EXPECT_EQ(parsed, board) << text;
        EXPECT_EQ(FormatBoard(parsed), text);
    }
}

TEST(Notation, TokenForms) {
    crystals cell;
    std::string error;
    ASSERT_TRUE(ParseCell("B3xrm", cell, error));
    EXPECT_EQ(cell.color, kColorBlue);
    EXPECT_EQ(cell.size, 3);
    EXPECT_TRUE(cell.exploding && cell.refill && cell.marked);
    EXPECT_EQ(FormatCell(cell), "B3xrm");
    ASSERT_TRUE(ParseCell(".0r", cell, error));
    EXPECT_EQ(FormatCell(cell), ".0r");
    ASSERT_TRUE(ParseCell("Y2m", cell, error));
    EXPECT_TRUE(cell.marked && !cell.refill && !cell.exploding);
}

TEST(Notation, RefusesBadTokensWithAReason) {
    struct Case {
        const char* token;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"G", "too short"},     {"", "too short"},   {"R1", "colour"},   {"g1", "colour"},
        {"G4", "size"},         {"Gx", "size"},      {"G1q", "flags"},   {"G1mr", "flags"},
        {"G1xx", "flags"},      {"G12", "flags"},    {"G1rx", "flags"},  {"G-1", "size"},
    };
    for (const Case& c : cases) {
        crystals cell;
        std::string error;
        EXPECT_FALSE(ParseCell(c.token, cell, error)) << c.token;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.token << ": " << error;
    }
}

TEST(Notation, BoardNeedsExactlyTwentyFiveTokens) {
    Board board;
    std::string error;
    std::string text;
    for (int i = 0; i < 24; ++i) {
        text += "G1 ";
    }
    EXPECT_FALSE(ParseBoard(text, board, error));
    EXPECT_NE(error.find("25"), std::string::npos);
    EXPECT_NE(error.find("24"), std::string::npos);
    EXPECT_TRUE(ParseBoard(text + "\n\tY2", board, error)) << error;
    EXPECT_FALSE(ParseBoard(text + "Y2 B3", board, error));
    EXPECT_FALSE(ParseBoard(text + "Q2", board, error));
    EXPECT_NE(error.find("cell 24"), std::string::npos) << error;
}

}  // namespace
