// The simulated game's command line: its options, the page-event schedule,
// and the exit status of bad options.
#include <gtest/gtest.h>

#include <cstdlib>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "sim/options.h"
#include "sim/page_events.h"
#include "sim/session.h"

using namespace ksim;

namespace {

TEST(SimPageEvents, TheScheduleIsReadOrRefusedWithAMessage) {
    const struct {
        std::string text;
        std::vector<ScheduledPageEvent> events;
    } good[] = {
        {"scroll@4000:120,notice@9000:4000:2",
         {{PageEvent::Scroll, 4000, 120, 0}, {PageEvent::Notice, 9000, 4000, 2}}},
        {"scroll@0:-300", {{PageEvent::Scroll, 0, -300, 0}}},
        {"notice@10:5", {{PageEvent::Notice, 10, 5, 0}}},
        // Out of time order, as given: the game sorts them by time.
        {"freeze@700:1500,tab@5:2000,reload@6:0",
         {{PageEvent::Freeze, 700, 1500, 0},
          {PageEvent::OtherTab, 5, 2000, 0},
          {PageEvent::Reload, 6, 0, 0}}},
        {"freeze@86400000:3600000", {{PageEvent::Freeze, 86400000, 3600000, 0}}},
        {"freeze@10:3000:1", {{PageEvent::Freeze, 10, 3000, 1}}},
    };
    for (const auto& c : good) {
        std::vector<ScheduledPageEvent> out;
        std::string error;
        ASSERT_TRUE(ParsePageEvents(c.text, out, error)) << c.text << ": " << error;
        ASSERT_EQ(out.size(), c.events.size()) << c.text;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].event, c.events[i].event) << c.text;
            EXPECT_EQ(out[i].atMs, c.events[i].atMs) << c.text;
            EXPECT_EQ(out[i].amount, c.events[i].amount) << c.text;
            EXPECT_EQ(out[i].place, c.events[i].place) << c.text;
        }
    }
    const std::string kinds = " has an unknown kind (scroll tab notice reload freeze)";
    const struct {
        std::string text, error;
    } bad[] = {
        {"", "'' needs KIND@AT_MS:AMOUNT"},
        {"scroll@1:10,", "'' needs KIND@AT_MS:AMOUNT"},
        {"scroll 1:10", "'scroll 1:10' needs KIND@AT_MS:AMOUNT"},
        {"jump@100:5", "'jump@100:5'" + kinds},
        {"Scroll@100:5", "'Scroll@100:5'" + kinds},
        {"scroll@100", "'scroll@100' needs scroll@AT_MS:AMOUNT"},
        {"tab@100:", "'tab@100:' needs an amount from 0 to 3600000"},
        {"scroll@1:10:2", "'scroll@1:10:2' needs scroll@AT_MS:AMOUNT"},
        {"notice@1:100:2:0", "'notice@1:100:2:0' needs notice@AT_MS:MS[:PLACE]"},
        {"scroll@-5:10", "'scroll@-5:10' needs a time from 0 to 86400000 ms"},
        {"scroll@x:10", "'scroll@x:10' needs a time from 0 to 86400000 ms"},
        {"reload@86400001:0", "'reload@86400001:0' needs a time from 0 to 86400000 ms"},
        {"tab@100:-5", "'tab@100:-5' needs an amount from 0 to 3600000"},
        {"scroll@1:+10", "'scroll@1:+10' needs an amount from -3600000 to 3600000"},
        {"scroll@1: 10", "'scroll@1: 10' needs an amount from -3600000 to 3600000"},
        {"scroll@1:-", "'scroll@1:-' needs an amount from -3600000 to 3600000"},
        {"freeze@1:99999999999", "'freeze@1:99999999999' needs an amount from 0 to 3600000"},
        {"notice@1:100:3", "'notice@1:100:3' needs a place from 0 to 2"},
        {"notice@1:100:-1", "'notice@1:100:-1' needs a place from 0 to 2"},
        {"notice@1:100:", "'notice@1:100:' needs a place from 0 to 2"},
        {"freeze@1:100:2", "'freeze@1:100:2' needs a start from 0 to 1"},
        {"freeze@1:100:1:0", "'freeze@1:100:1:0' needs freeze@AT_MS:MS[:START]"},
    };
    for (const auto& c : bad) {
        std::vector<ScheduledPageEvent> out = {{PageEvent::OtherTab, 1, 1, 0}};
        std::string error;
        EXPECT_FALSE(ParsePageEvents(c.text, out, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out.size(), 1u) << "a refused schedule leaves the old one: " << c.text;
    }
}

TEST(SimOptions, BadOptionsAreRefusedWithAMessage) {
    const std::string notScreen = " is not a screen code (1 2 3 8 9 10 12 13)";
    const struct {
        std::vector<std::string> args;
        std::string error;
    } bad[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed needs a number"},
        {{"--moves", "-1"}, "--moves needs a number from 0 to 100000"},
        {{"--time", "1s"}, "--time needs a number from 0 to 100000"},
        {{"--bonus-after", "100001"}, "--bonus-after needs a number from 0 to 100000"},
        {{"--hover"}, "--hover needs a value"},
        {{"--zoom", "5000"}, "--zoom needs a number from 25 to 500"},
        {{"--zoom", "24"}, "--zoom needs a number from 25 to 500"},
        {{"--look", "0"}, "--look needs a number from 1 to 2"},
        {{"--look", "3"}, "--look needs a number from 1 to 2"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT, each 200 to 8000"},
        {{"--window", "10x10"}, "--window needs WIDTHxHEIGHT, each 200 to 8000"},
        {{"--window"}, "--window needs a value"},
        {{"--pos", "5"}, "--pos needs X,Y"},
        {{"--pos", "-8001,0"}, "--pos needs X,Y"},
        {{"--flow", "8,13"}, "--flow: '13' is not a screen code between games (1 2 3 8 9 10 12)"},
        {{"--flow", "8,,9"}, "--flow: '' is not a screen code between games (1 2 3 8 9 10 12)"},
        {{"--flow"}, "--flow needs a value"},
        {{"--log"}, "--log needs a value"},
        {{"--start", "4"}, "--start: 4" + notScreen},
        {{"--start", "13", "--art"}, "--art needs a value"},
        {{"--page-events"}, "--page-events needs a value"},
        {{"--page-events", "scroll@1:2,jump@3:4"},
         "--page-events: 'jump@3:4' has an unknown kind (scroll tab notice reload freeze)"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--seed", "1", "render"}, "unknown option 'render'"},
        // The picture's own options mean nothing to the window.
        {{"--bonus"}, "unknown option '--bonus'"},
        {{"--move", "1,2"}, "unknown option '--move'"},
        {{"--at", "5"}, "unknown option '--at'"},
        {{"--out", "x.bmp"}, "unknown option '--out'"},
        {{"--board", "G1"}, "unknown option '--board'"},
        {{"--screen", "13"}, "--screen belongs to render"},
        {{"--screen", "4"}, "--screen: 4" + notScreen},
        {{"render"}, "render needs --screen CODE"},
        {{"render", "--screen", "5"}, "--screen: 5" + notScreen},
        {{"render", "--screen", "x"}, "--screen needs a number from 0 to 100000"},
        {{"render", "--screen", "13", "--move", "3,25"}, "--move needs FROM,TO, cells 0 to 24"},
        {{"render", "--screen", "13", "--move"}, "--move needs a value"},
        {{"render", "--screen", "13", "--at", "x"}, "--at needs milliseconds"},
        {{"render", "--screen", "13", "--out"}, "--out needs a value"},
        {{"render", "--screen", "13", "x"}, "unknown option 'x'"},
    };
    for (const auto& c : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--seed", "7", "--moves", "3", "--flow", "12,9", "--window",
                              "900x700", "--pos", "-5,20", "--home-icon", "--log", "x.log"},
                             o, error))
        << error;
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.flow, (std::vector<int>{12, 9}));
    EXPECT_EQ(o.windowWidth, 900);
    EXPECT_EQ(o.posX, -5);
    EXPECT_TRUE(o.homeIcon);
}

TEST(SimOptions, EveryOptionLandsInItsField) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--seed",
                              "9223372036854775807",
                              "--moves",
                              "0",
                              "--time",
                              "60",
                              "--flow",
                              "8",
                              "--start",
                              "12",
                              "--window",
                              "200x8000",
                              "--pos",
                              "-8000,8000",
                              "--home-icon",
                              "--log",
                              "g.log",
                              "--bonus-after",
                              "5",
                              "--zoom",
                              "25",
                              "--art",
                              "art",
                              "--hover",
                              "19",
                              "--page-events",
                              "notice@5:10:1",
                              "--look",
                              "2"},
                             o, error))
        << error;
    EXPECT_FALSE(o.render);
    EXPECT_EQ(o.seed, 9223372036854775807u);
    EXPECT_EQ(o.moves, 0);
    EXPECT_EQ(o.timeLimit, 60);
    EXPECT_EQ(o.flow, (std::vector<int>{8}));
    EXPECT_EQ(o.start, 12);
    EXPECT_EQ(o.windowWidth, 200);
    EXPECT_EQ(o.windowHeight, 8000);
    EXPECT_TRUE(o.posSet);
    EXPECT_EQ(o.posX, -8000);
    EXPECT_EQ(o.posY, 8000);
    EXPECT_TRUE(o.homeIcon);
    EXPECT_EQ(o.logFile, "g.log");
    EXPECT_EQ(o.bonusAfter, 5);
    EXPECT_EQ(o.zoom, 25);
    EXPECT_EQ(o.artDir, "art");
    EXPECT_EQ(o.hover, 19);
    ASSERT_EQ(o.pageEvents.size(), 1u);
    EXPECT_EQ(o.pageEvents[0].event, PageEvent::Notice);
    EXPECT_EQ(o.pageEvents[0].atMs, 5u);
    EXPECT_EQ(o.pageEvents[0].amount, 10);
    EXPECT_EQ(o.pageEvents[0].place, 1);
    EXPECT_EQ(o.look, 2);
    // The window draws what the session's scene says.
    EXPECT_EQ(Session(o, 0).Scene(false).look, 2);

    Options r;
    ASSERT_TRUE(
        ParseOptions({"render", "--board", "G1", "--screen", "9", "--out", "s.bmp", "--bonus",
                      "--move", "0,24", "--at", "100000", "--zoom", "500", "--look", "2"},
                     r, error))
        << error;
    EXPECT_TRUE(r.render);
    EXPECT_EQ(r.screen, 9);
    EXPECT_TRUE(r.boardSet);
    EXPECT_EQ(r.board, "G1");
    EXPECT_EQ(r.out, "s.bmp");
    EXPECT_TRUE(r.bonus);
    EXPECT_EQ(r.moveFrom, 0);
    EXPECT_EQ(r.moveTo, 24);
    EXPECT_EQ(r.atMs, 100000);
    EXPECT_EQ(r.zoom, 500);
    EXPECT_EQ(r.look, 2);
}

#ifndef _WIN32
TEST(SimCommand, BadOptionsExitWithStatusTwo) {
    const std::string exe = KORVANE_SIM_EXE;
    auto status = [&](const std::string& args) {
        int raw = std::system((exe + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("render --screen 13"), 0);
    EXPECT_EQ(status("render --screen 4"), 2);
    EXPECT_EQ(status("render --screen 13 --board 'G1 G1'"), 2);
    EXPECT_EQ(status("--moves many"), 2);
    EXPECT_EQ(status("render --screen 13 --page-events scroll@1:-20"), 0);
    EXPECT_EQ(status("render --screen 13 --page-events notice@1:20:3"), 2);
    EXPECT_EQ(status("render --screen 13 --out /nonexistent/dir/x.bmp"), 2);
}
#endif

}  // namespace
