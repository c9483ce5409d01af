// Rendering one screen for tests and tools, with its truth in window coordinates.
#include "sim/render_cmd.h"

#include "sim/layout.h"
#include "sim/notation.h"
#include "sim/render.h"
#include "sim/rules.h"

namespace ksim {

bool RunRender(const Options& o, const ArtStore& art, std::string& json, std::string& error) {
    WindowGeometry g;
    if (o.windowWidth > 0) {
        g.windowWidth = o.windowWidth;
        g.windowHeight = o.windowHeight;
    }
    Game game(o.seed, o.moves);
    SceneState s;
    s.screen = o.screen;
    s.grid = game.Board();
    if (o.boardSet && !ParseGrid(o.board, s.grid, error)) {
        return false;
    }
    s.hoverElement = o.hover;
    s.bonus = o.bonus && o.screen == kBoardScreen;
    s.homeIcon = o.homeIcon;
    s.movesLeft = o.moves;
    Image img = RenderWindow(art, s, g);
    if (!art.Missing().empty()) {
        error = "art missing: " + art.Missing().front();
        return false;
    }
    if (!o.out.empty() && !WriteFile(o.out, EncodeBmp(img))) {
        error = "cannot write " + o.out;
        return false;
    }
    Point origin = g.StageToWindow(LayoutOf(o.screen).origin);
    json = "{\"screen\": " + std::to_string(o.screen) + ", \"origin\": [" +
           std::to_string(origin.x) + ", " + std::to_string(origin.y) + "], \"board\": \"" +
           (o.screen == kBoardScreen ? FormatGrid(s.grid) : std::string()) + "\", \"elements\": {";
    bool first = true;
    for (const ElementTruth& e : ElementRects(o.screen, origin, g, s.bonus)) {
        json += std::string(first ? "" : ", ") + "\"" + std::to_string(e.element) + "\": [" +
                std::to_string(e.rect.left) + ", " + std::to_string(e.rect.top) + ", " +
                std::to_string(e.rect.right) + ", " + std::to_string(e.rect.bottom) + "]";
        first = false;
    }
    json += "}}";
    return true;
}

}  // namespace ksim
