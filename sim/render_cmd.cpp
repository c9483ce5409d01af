// Rendering one screen for tests and tools, with its truth in window coordinates.
#include "sim/render_cmd.h"

#include "sim/layout.h"
#include "sim/notation.h"
#include "sim/render.h"
#include "sim/rules.h"
#include "sim/session.h"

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
    // A move played first, the picture taken at rest or part-way through its animation.
    MoveResult played;
    bool moving = false;
    if (o.moveFrom >= 0) {
        if (o.screen != kBoardScreen) {
            error = "--move needs the board screen";
            return false;
        }
        int from = o.moveFrom, to = o.moveTo;
        bool sameRow = from / kSide == to / kSide;
        DragVerdict v = JudgeDrag(from, sameRow ? to % kSide - from % kSide : 0,
                                  sameRow ? 0 : to / kSide - from / kSide);
        if (!v.accepted || v.move.to != to) {
            error = "move " + std::to_string(from) + "," + std::to_string(to) + ": " +
                    (v.accepted ? "not along a row or column" : v.reason);
            return false;
        }
        game.SetBoard(s.grid);
        played = game.Play(v.move);
        s.grid = game.Board();
        s.points = game.Points();
        int at = o.atMs;
        for (const Step& st : played.steps) {
            if (at < 0) {
                break;
            }
            if (at < static_cast<int>(StepDuration(st.kind))) {
                s.step = &st;
                s.progress = static_cast<double>(at) / StepDuration(st.kind);
                s.grid = st.before;
                moving = true;
                break;
            }
            at -= static_cast<int>(StepDuration(st.kind));
        }
    }
    s.hoverElement = o.hover;
    s.bonus = o.bonus && o.screen == kBoardScreen;
    s.homeIcon = o.homeIcon;
    s.look = o.look;
    s.movesLeft = o.moves - game.MovesMade();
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
           (o.screen == kBoardScreen ? FormatGrid(o.moveFrom >= 0 ? game.Board() : s.grid)
                                     : std::string()) +
           "\", \"elements\": {";
    bool first = true;
    for (const ElementTruth& e : ElementRects(o.screen, origin, g, s.bonus)) {
        json += std::string(first ? "" : ", ") + "\"" + std::to_string(e.element) + "\": [" +
                std::to_string(e.rect.left) + ", " + std::to_string(e.rect.top) + ", " +
                std::to_string(e.rect.right) + ", " + std::to_string(e.rect.bottom) + "]";
        first = false;
    }
    json += "}";
    if (o.moveFrom >= 0) {
        // The board above is the one the move leaves at rest.
        json += std::string(", \"moving\": ") + (moving ? "true" : "false") +
                ", \"points\": " + std::to_string(game.Points());
    }
    json += "}";
    return true;
}

}  // namespace ksim
