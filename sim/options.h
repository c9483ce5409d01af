// Command-line options of korvane-sim, for the window and for `render`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/look.h"
#include "sim/page_events.h"

namespace ksim {

struct Options {
    bool render = false;  // the `render` subcommand
    uint64_t seed = 1;
    int moves = 25;     // moves per game; 0: no limit
    int timeLimit = 0;  // seconds per game; 0: no limit
    std::vector<int> flow = {8, 12, 10, 9};
    int start = 1;
    int windowWidth = 0;  // 0: the default size
    int windowHeight = 0;
    bool posSet = false;
    int posX = 0, posY = 0;
    bool homeIcon = false;
    std::string logFile;
    int bonusAfter = 3;  // the bonus box shows after this move of every other game; 0: never
    int zoom = 100;      // the page's zoom level at start, in percent
    std::vector<ScheduledPageEvent> pageEvents;  // what the browser does to the page, and when
    std::string artDir;  // native only: where the art files are
    // How the game is drawn (sim/look.h).
    int look = kFirstLook;
    // render only
    int screen = 13;
    bool screenSet = false;  // render needs a screen
    bool boardSet = false;
    std::string board;
    std::string out;
    int hover = 0;
    bool bonus = false;
    int moveFrom = -1, moveTo = -1;  // a move played before the picture is taken
    int atMs = -1;                   // how far into the move's animation; -1: at rest
};

// False with a one-line message on anything it does not understand.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error);

constexpr const char* kUsage =
    "usage: korvane-sim [--seed N] [--moves N] [--time SECONDS] [--flow 8,12,10,9] [--start "
    "SCREEN]\n"
    "                   [--window WxH] [--pos X,Y] [--home-icon] [--log FILE] [--bonus-after N]\n"
    "                   [--zoom PERCENT] [--page-events KIND@AT_MS:AMOUNT[:PLACE],...] [--look N]\n"
    "       korvane-sim render --screen CODE [--seed N] [--board TOKENS] [--window WxH]\n"
    "                   [--out FILE.bmp] [--hover ELEMENT] [--bonus] [--home-icon] [--look N]\n"
    "                   [--move FROM,TO [--at MS]]\n";

}  // namespace ksim
