// The skinned window's and bitmap buttons' decisions, free of Win32: where
// the five status texts go, the font height, which picture a button shows,
// which pictures each button gets, and how the hover state follows the mouse.
#pragma once

#include <array>

#include "image/pixel_types.h"

constexpr int kStatusPanes = 5;
// Collapsing takes this many pixels off the window; the collapsed window shows
// the skin from this row down.
constexpr int kCollapseHeight = 232;

// Rectangles (left, top, right, bottom as DrawText takes them) of the five
// texts in a client area of width w and height h.
std::array<PixelRect, kStatusPanes> StatusTextRects(int w, int h);
// Panes 0 and 1 are white on the bottom bar; the others black on the stats panel.
bool IsWhitePane(int index);

// Character height of a font of the given points: -(points x 96 / 72), rounded
// like MulDiv, on every screen so that the text keeps its size on the pixel skin.
int TextFontHeight(int points);

enum class ButtonPicture { Normal, Hover, Pressed, Disabled };
// Pressed over hover over disabled over normal.
ButtonPicture ChooseButtonPicture(bool selected, bool hover, bool disabled);

// The four pictures of a button: normal, hover, pressed, disabled.
using ButtonBitmaps = std::array<int, 4>;
enum class SkinButton { AutoPlay, PlayHint, ShowHint, Collapse };
// AutoPlay shows Stop while running; Collapse shows Expand while collapsed.
ButtonBitmaps SkinButtonBitmaps(SkinButton button, bool running, bool expanded);
// Show Hint is usable only while automatic play is off and the window expanded.
bool IsShowHintEnabled(bool running, bool expanded);

// What a mouse move over a bitmap button does to its hover state.
struct HoverInput {
    bool hover = false;
    bool leftDown = false;
    bool holdsCapture = false;  // this button holds the mouse capture
    bool appActive = false;     // the application has an active window
    bool hasParent = false;
    bool pointOverButton = false;   // the window under the mouse is this button
    bool pointOverNothing = false;  // no window under the mouse
};
struct HoverResult {
    bool hover = false;
    bool takeCapture = false;
    bool releaseCapture = false;
    bool redraw = false;
};
HoverResult OnButtonMouseMove(const HoverInput& in);
