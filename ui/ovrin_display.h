// OvrinDisplay: the picture in the display panel of the main window. It
// shows the image of the game element that the next action clicks, or a
// scaled copy of the game board with markers on the suggested move, over the
// part of the skin that it covers. Bound to a static control by subclassing.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <string>

#include "engine/move_points.h"
#include "screen/captured_images.h"
#include "ui/display_model.h"
#include "win/trans_bmp.h"
#include "win/gdi.h"
#include "win/window.h"

class OvrinDisplay : public CWindow {
public:
    // Shows the game screen's pictures, and every element as a hint while
    // alwaysHint (the player's setting, read at each paint) is set; both
    // outlive the display.
    OvrinDisplay(const CapturedImages& images, const bool& alwaysHint);
    ~OvrinDisplay() override = default;

    void SetBoardText(const std::string& text);
    // An element to click (0 to 29), or 28 / 29 for the tile move between
    // the move's two points; none shows no marker.
    void SetMove(const GameMove& move);

    const DisplayModel& Model() const { return m_model; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OnPaint();

    PixelRect BoardRect() const;

    const CapturedImages& m_images;
    const bool& m_bAlwaysHint;
    // The markers' blink phase outlives a repaint.
    MarkerBlink m_blink;
    DisplayModel m_model;
    UniqueBitmap m_bmpBackground;
    CTransBmp m_bmpStartMarker;
    CTransBmp m_bmpTargetMarker;
};
