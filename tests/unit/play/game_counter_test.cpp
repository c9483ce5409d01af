// The game counter and the status texts.
#include <gtest/gtest.h>

#include "play/game_counter.h"
#include "play/status_text.h"
#include "engine/board_text.h"

namespace {

const std::string kEnd = std::string(21, '.') + "X" + std::string(8, '.');
const std::string kPlaying = EmptyBoardText();

}  // namespace

TEST(GameCounter, CountsEachEndOnceAndOnlyAfterAGameSeenInFront) {
    struct Read {
        std::string text;
        bool foreground;
        bool counted;
    };
    struct Case {
        const char* name;
        std::vector<Read> reads;
        int games;
    } cases[] = {
        {"started on the end screen", {{kEnd, true, true}}, 1},
        {"consecutive end marks",
         {{kEnd, true, true}, {kEnd, true, false}, {kEnd, false, false}},
         1},
        {"two games",
         {{kPlaying, true, false}, {kEnd, true, true}, {kPlaying, true, false}, {kEnd, true, true}},
         2},
        {"board read behind another window",
         {{kEnd, true, true}, {kPlaying, false, false}, {kEnd, true, false}},
         1},
        {"re-armed in front later",
         {{kEnd, true, true},
          {kPlaying, false, false},
          {kPlaying, true, false},
          {kEnd, false, true}},
         2},
        {"short text is no end mark", {{"XXXX", true, false}}, 0},
    };
    for (const Case& c : cases) {
        GameCounter counter;
        for (const Read& r : c.reads) {
            EXPECT_EQ(counter.CountFinishedGame(r.text, r.foreground), r.counted) << c.name;
        }
        EXPECT_EQ(counter.GamesPlayed(), c.games) << c.name;
    }
}

TEST(StatusText, Texts) {
    EXPECT_EQ(GamesText(0), "Games: 0");
    EXPECT_EQ(GamesText(123), "Games: 123");
    EXPECT_EQ(ElapsedText(0), "00:00:00");
    EXPECT_EQ(ElapsedText(3 * 3600 + 4 * 60 + 5), "03:04:05");
    EXPECT_EQ(ElapsedText(25 * 3600), "01:00:00");  // whole days are not shown
    EXPECT_EQ(ElapsedText(24 * 3600 - 1), "23:59:59");
    EXPECT_EQ(ElapsedText(-5), "00:00:00");
    EXPECT_EQ(DiagnosticsText(13, 120, 245), "Screen: 13:120,245");
}
