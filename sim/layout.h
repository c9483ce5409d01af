// Where everything of the simulated game stands: the browser window around the
// page, the stage (the game's own 1024 x 600 area) inside the page, and on each
// screen its badge, buttons and, on the board screen, the 25 cells. Stage
// coordinates have (0, 0) at the stage's top-left corner; window coordinates at
// the top-left corner of the window's outer rectangle.
#pragma once

#include <string>
#include <vector>

namespace ksim {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Inclusive on all sides, as the program's rectangles are.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const Rect&) const = default;
};

constexpr int kStageWidth = 1024;
constexpr int kStageHeight = 600;
constexpr int kStageMargin = 8;  // page margin above and (at least) beside the stage
constexpr int kToolbarHeight = 36;

// Outer frame and title bar that the window manager gives a top-level window
// (measured under Wine without a window manager); render draws the same.
constexpr int kFrameWidth = 4;
constexpr int kCaptionHeight = 19;

constexpr int kDefaultPageWidth = kStageWidth + 2 * kStageMargin;
constexpr int kDefaultPageHeight = kStageHeight + 2 * kStageMargin;
constexpr int kDefaultWindowWidth = kDefaultPageWidth + 2 * kFrameWidth;
constexpr int kDefaultWindowHeight =
    kDefaultPageHeight + kToolbarHeight + kCaptionHeight + 2 * kFrameWidth;

// The board: 5 x 5 cells of 86 x 73 pixels at a pitch of 93.
constexpr int kCellPitch = 93;
constexpr int kCellWidth = 86;
constexpr int kCellHeight = 73;
constexpr int kBoardOriginX = 540;  // the board screen's badge centre, stage x
constexpr int kBoardOriginY = 150;
constexpr int kCellLeft0 = kBoardOriginX - 521;
constexpr int kCellTop0 = kBoardOriginY - 43;

inline Rect CellBox(int cell) {
    int l = kCellLeft0 + kCellPitch * (cell % 5);
    int t = kCellTop0 + kCellPitch * (cell / 5);
    return {l, t, l + kCellWidth - 1, t + kCellHeight - 1};
}

constexpr int kScreenCodes[] = {1, 2, 3, 8, 9, 10, 12, 13};
constexpr int kBoardScreen = 13;
bool IsScreenCode(int code);

struct ButtonPlace {
    int element;         // the element number the program gives it
    std::string sprite;  // art name without the _n / _h suffix
    Point pos;           // top-left of the sprite, stage coordinates
    Rect hit;            // stage coordinates; a press inside presses the button
};

// The buttons of screens 1 and 2 are known by a bar drawn on them, and the
// program clicks a box placed around the bar's centre, which holds only part
// of the bar. Our game presses them exactly there: a press in the box is the
// button, one beside it a stray click, as the real game can be.
constexpr Point kContinueBar = {450, 540};  // centre of element 1's bar
constexpr Point kPlayBar = {396, 150};      // centre of element 4's bars
constexpr Rect ContinueBox(Point bar) {
    return {bar.x - 25, bar.y - 5, bar.x + 110, bar.y + 21};
}
constexpr Rect PlayBox(Point bar) {
    return {bar.x - 50, bar.y - 4, bar.x + 70, bar.y + 29};
}

struct TextPlace {
    std::string sprite;
    Point pos;
};

struct ScreenLayout {
    int code = 0;
    std::string badge;  // art of the screen's badge, drawn centred on `origin`
    Point origin;       // stage coordinates of the badge centre
    std::string panel;  // art of the screen's dialog panel
    Point panelPos;
    std::vector<TextPlace> texts;
    std::vector<ButtonPlace> buttons;
};

const ScreenLayout& LayoutOf(int code);

// The board screen's extras: the exit button, the bonus box of element 17 and
// the side panel whose frame corner is the board screen's badge.
extern const ButtonPlace kExitButton;
extern const ButtonPlace kBonusBox;
constexpr int kSidePanelX = kBoardOriginX - 7;
constexpr int kSidePanelY = kBoardOriginY - 7;

// Where the page and the stage lie in a window of the given outer size.
struct WindowGeometry {
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    int pageLeft() const { return kFrameWidth; }
    int pageTop() const { return kFrameWidth + kCaptionHeight + kToolbarHeight; }
    int pageWidth() const { return windowWidth - 2 * kFrameWidth; }
    int pageHeight() const {
        return windowHeight - 2 * kFrameWidth - kCaptionHeight - kToolbarHeight;
    }
    // Stage top-left inside the page: centred while it fits, else at the left.
    int stageInPageX() const {
        return pageWidth() > kStageWidth ? (pageWidth() - kStageWidth) / 2 : 0;
    }
    int stageInPageY() const { return kStageMargin; }
    Point StageToWindow(Point p) const {
        return {pageLeft() + stageInPageX() + p.x, pageTop() + stageInPageY() + p.y};
    }
    Rect StageToWindow(Rect r) const {
        Point a = StageToWindow(Point{r.left, r.top});
        Point b = StageToWindow(Point{r.right, r.bottom});
        return {a.x, a.y, b.x, b.y};
    }
};

// The home button the game site shows at the page's right edge (an option).
constexpr int kHomeIconSize = 31;
constexpr int kHomeIconTop = 250;  // page y of the icon's top
inline Point HomeIconPageCentre(int pageWidth) {
    return {pageWidth - 6 - kHomeIconSize / 2, kHomeIconTop + kHomeIconSize / 2};
}

// One template the program searches for: its id, size, the screen and state
// it is cut from, where its centre lies (stage coordinates) and how the
// program searches it (percent 0 = exact).
struct TemplateCut {
    int id;
    int width, height;
    int screen;
    int hoverElement;  // cut while this element's button is hovered (0: none)
    bool popup;        // cut while the bonus box shows
    Point centre;
    int tolerance;
    int percent;
    bool anchor;
};
const std::vector<TemplateCut>& TemplateCuts();

// The element rectangles the program lays out from an origin (window
// coordinates), for the elements the given screen shows; elements 1 and 4 use
// the box the program makes around their found picture.
struct ElementTruth {
    int element;
    Rect rect;
};
std::vector<ElementTruth> ElementRects(int screen, Point originWindow, const WindowGeometry& g,
                                       bool bonusShown);

}  // namespace ksim
