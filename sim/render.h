// Draws the simulated game: the stage of the current screen (with the board and
// its animation on the board screen), the page around it, the browser toolbar,
// and, for `korvane-sim render`, a plain title bar and frame around it all.
#pragma once

#include <string>

#include "sim/art.h"
#include "sim/image.h"
#include "sim/layout.h"
#include "sim/look.h"
#include "sim/page_view.h"
#include "sim/rules.h"

namespace ksim {

struct SceneState {
    int screen = kBoardScreen;
    Grid grid{};
    const Step* step = nullptr;  // the animation step in progress, if any
    double progress = 0.0;       // 0..1 through `step`
    int hoverElement = 0;        // the button under the mouse (0: none)
    bool pressed = false;        // the hovered button is held down
    bool bonus = false;          // the bonus box over the board screen
    bool homeIcon = false;
    int points = 0;
    int movesLeft = 0;
    int gamesPlayed = 0;
    int look = kFirstLook;  // sim/look.h
    // The page around the stage.
    PageShown shown = PageShown::Game;
    int scroll = 0;       // page pixels scrolled down
    bool notice = false;  // a notice over the stage, at noticeBox (stage coordinates)
    Rect noticeBox;
};

constexpr const char* kWindowTitle = "Korvane - Quammo Games";
constexpr const char* kPageAddress = "https://games.quammo.example/korvane/play";

Image RenderStage(const ArtStore& art, const SceneState& s);
Image RenderPage(const ArtStore& art, const SceneState& s, int pageWidth, int pageHeight);
Image RenderToolbar(const ArtStore& art, int width);
// The whole outer rectangle as a capture of the window would show it.
Image RenderWindow(const ArtStore& art, const SceneState& s, const WindowGeometry& g);

// The crystal picture of a cell's contents ("crystal_g2"); empty for none.
std::string CrystalArt(const Cell& cell);

}  // namespace ksim
