// What both looks of the simulated game draw with: grain, the button faces
// the templates are cut from, the round buttons, panels and text pictures, and
// the canvas on which a picture is put together in stage coordinates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/art.h"
#include "sim/layout.h"
#include "tools/artgen/ttf.h"

namespace artgen {

struct Fonts {
    TrueType sans, bold;
};

// Two-level grain: neighbouring pixels differ by 2 x amp, more than the
// tolerance the program searches with, so a picture matches only where it is.
void Grain(ksim::Image& img, const ksim::Mask* within, int amp, uint32_t salt);
std::vector<ksim::PointF> Scaled(const std::vector<ksim::PointF>& pts, double cx, double cy,
                                 double f);

struct ButtonStyle {
    ksim::Rgb base;
    ksim::Rgb text;
    int grain;  // half the difference between grain levels
    double radius;
};

// A button's face as the game has always drawn it: a grained rounded bar with
// its label. The program's templates of the button are cut from it, so every
// look keeps the face's pixels where a template lies.
struct ButtonFace {
    const char* name;  // art name without the state suffix
    int element;
    int w, h;
    ButtonStyle style;
    const char* label;
    double px;
};
const std::vector<ButtonFace>& ButtonFaces();
const ButtonFace& FaceOf(int element);
// The face in a state: 'n' normal, 'h' hovered, 'p' pressed.
ksim::Sprite DrawFace(const Fonts& f, const ButtonFace& face, char state);
// The face's colour in a state, and its outline's.
ksim::Rgb FaceBase(const ButtonFace& face, char state);
ksim::Rgb FaceOutline(const ButtonFace& face, char state);
// Where the face lies on its screen's stage (its top-left).
ksim::Point FaceAt(const ButtonFace& face);
// The button of an element as the layout places it, and the screen it is on.
const ksim::ButtonPlace& PlaceOf(int element);
int ScreenOf(int element);
// The stage rectangles of the templates cut from an element's picture in a
// state ('h' the hovered picture, else the normal one).
std::vector<ksim::Rect> CutsOf(int element, char state);

// The round buttons of the board screen and of screen 12, and the bonus box's
// close button: their centres are templates too.
ksim::Sprite ExitButton(char state);
ksim::Sprite CloseButton(char state);
constexpr ksim::Rgb kBonusPlate = ksim::MakeRgb(255, 255, 255);
// The bonus box's "CLOSE x" plate on a picture of the box's size.
void DrawBonusPlate(ksim::Image& box, const Fonts& f);

ksim::Sprite Panel(int w, int h, ksim::Rgb top, ksim::Rgb bottom, ksim::Rgb border);
// Text with a soft shadow one pixel down and right.
ksim::Sprite TextSprite(const TrueType& font, double px, const std::string& text, ksim::Rgb colour,
                        ksim::Rgb shadow = ksim::MakeRgb(0, 0, 0));

// A picture put together in stage coordinates: its pixel (i, j) lies at
// (at.x + i, at.y + j) of the stage.
struct Canvas {
    ksim::Sprite sprite;
    ksim::Point at;
    Canvas(ksim::Point topLeft, int w, int h);
    // A stage rectangle (inclusive) in the canvas's own coordinates.
    ksim::Rect Local(const ksim::Rect& stage) const;
    ksim::Mask EmptyMask() const;
    // Lays colour over the canvas where shape covers it (coverage 0..255).
    void Paint(const ksim::Mask& shape, const std::function<ksim::Rgb(int x, int y)>& colour);
    void Paint(const ksim::Mask& shape, ksim::Rgb colour);
    // Lays a picture whose top-left lies at stage point `pos` over the canvas
    // where shape and the picture's own mask cover it.
    void PaintPicture(const ksim::Mask& shape, const ksim::Sprite& pic, ksim::Point pos);
    // Copies the picture's pixels exactly, opaque, over these stage rectangles.
    void Stamp(const ksim::Sprite& pic, ksim::Point pos, const std::vector<ksim::Rect>& rects);
};

}  // namespace artgen
