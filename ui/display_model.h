// What the board display draws, free of Win32: the element points, the move
// points scaled into the board picture, the blink phase and expiry of the
// markers, and the choice between an element image and the board picture.
// OvrinDisplay (ovrin_display.cpp) paints what Paint() returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board_text.h"
#include "engine/move_points.h"
#include "image/pixel_types.h"

constexpr int kDisplayPoints = 5;
// Where the board picture goes in the control, and its largest size.
constexpr int kBoardViewLeft = 1;
constexpr int kBoardViewTop = 6;
constexpr int kBoardViewMaxWidth = 210;
constexpr int kBoardViewMaxHeight = 160;
// The control lies over the skin at this point.
constexpr int kDisplaySkinLeft = 8;
constexpr int kDisplaySkinTop = 11;
// Markers are drawn with their top-left corner this far up and left of their point.
constexpr int kMarkerOffset = 12;
// With "Always hint" the markers of a move that is not renewed last this many paints.
constexpr int kMarkerPaints = 6;

// Top-left corner in the control at which the image of element i is drawn.
PixelPoint ElementPoint(int element);

// Width and height of the board picture in the control: each axis capped separately.
PixelPoint BoardViewSize(const PixelRect& rcBoard);

// The blink phase and paint counter; one display exists, so one of these.
struct MarkerBlink {
    bool hidden = false;
    int paintsSinceMove = 0;
    std::array<PixelPoint, kDisplayPoints> prevMove{};
    MarkerBlink() { prevMove.fill({kUnsetCoordinate, kUnsetCoordinate}); }
};

struct MarkerDraw {
    bool start = false;  // the start marker (point 0), else the target marker
    PixelPoint at;       // top-left corner
};

struct DisplayPaint {
    // -1 when none: the board picture is drawn instead.
    int element = -1;
    bool board = false;
    PixelPoint boardSize;
    std::vector<MarkerDraw> markers;
};

class DisplayModel {
public:
    explicit DisplayModel(MarkerBlink& blink);

    void SetBoardText(const std::string& text) { m_strBoardText = text; }
    const std::string& BoardText() const { return m_strBoardText; }
    // The board rectangle and move points are those at the time of the call.
    void SetMove(const MoveCodes& moves, const PixelRect& rcBoard,
                 const std::array<MovePoint, kMovePointCount>& movePoints);
    // One paint: what to draw over the skin; advances the blink phase.
    DisplayPaint Paint(const PixelRect& rcBoard, bool alwaysHint);

    const std::array<PixelPoint, kDisplayPoints>& MovePoints() const { return m_ptMove; }

private:
    bool IsShown(int position) const;

    std::string m_strBoardText;
    std::array<PixelPoint, kDisplayPoints> m_ptMove{};
    MarkerBlink& m_blink;
};
