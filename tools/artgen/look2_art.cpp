// The game's second look, "daylight": ring crystals with an empty centre,
// ivory buttons that hold their old faces as framed plates, parchment panels
// and dark headings. What the program's templates match is the first look's,
// pixel for pixel: the plates are the faces themselves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/look.h"
#include "tools/artgen/boxed_button.h"
#include "tools/artgen/game_art.h"

namespace artgen {

using ksim::FillEllipse;
using ksim::FillPolygon;
using ksim::FillRoundRect;
using ksim::Image;
using ksim::MakeRgb;
using ksim::Mask;
using ksim::PointF;
using ksim::Rect;
using ksim::Rgb;
using ksim::Shade;
using ksim::Sprite;

namespace {

constexpr int kLook = 2;
constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kTeal = MakeRgb(38, 110, 120);
constexpr Rgb kDeepTeal = MakeRgb(24, 86, 98);
constexpr Rgb kIvoryTop = MakeRgb(253, 250, 240);
constexpr Rgb kIvoryBottom = MakeRgb(228, 218, 196);
constexpr Rgb kParchmentTop = MakeRgb(252, 246, 232);
constexpr Rgb kParchmentBottom = MakeRgb(236, 222, 194);
constexpr Rgb kBrown = MakeRgb(96, 76, 56);
constexpr Rgb kHighlight = MakeRgb(255, 255, 255);
constexpr Rgb kOutline = MakeRgb(16, 12, 24);  // dark enough for the reader's outline strips

std::string Look2(const std::string& name) {
    return ksim::LookArt(kLook, name);
}

int StateShade(char state) {
    return state == 'h' ? 16 : (state == 'p' ? -16 : 0);
}

// --- Ring crystals -------------------------------------------------------

enum class Ring { Hexagon, Square, Round };

std::vector<PointF> RingOutline(Ring kind, double cx, double cy, double a, double b) {
    switch (kind) {
        case Ring::Hexagon:
            // Pointed above and below, so that its right side is upright.
            return {{cx, cy - b}, {cx + a, cy - b / 2}, {cx + a, cy + b / 2},
                    {cx, cy + b}, {cx - a, cy + b / 2}, {cx - a, cy - b / 2}};
        case Ring::Square: {
            const double ka = a * 0.3, kb = b * 0.3;
            return {{cx - a + ka, cy - b}, {cx + a - ka, cy - b}, {cx + a, cy - b + kb},
                    {cx + a, cy + b - kb}, {cx + a - ka, cy + b}, {cx - a + ka, cy + b},
                    {cx - a, cy + b - kb}, {cx - a, cy - b + kb}};
        }
        case Ring::Round:
            break;
    }
    std::vector<PointF> pts;
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i) {
        const double t = 2 * kPi * i / kSteps;
        pts.push_back({cx + a * std::cos(t), cy + b * std::sin(t)});
    }
    return pts;
}

// Light falls from the upper left: how much a surface facing outward along
// the edge p -> q of a shape around (cx, cy) is lit, -1..1.
double Lit(PointF p, PointF q, double cx, double cy) {
    double nx = q.y - p.y, ny = -(q.x - p.x);
    const double len = std::max(1e-9, std::hypot(nx, ny));
    nx /= len;
    ny /= len;
    if (nx * ((p.x + q.x) / 2 - cx) + ny * ((p.y + q.y) / 2 - cy) < 0) {
        nx = -nx;
        ny = -ny;
    }
    return -0.6 * nx - 0.8 * ny;
}

// A ring: dark outline, an outer bevel, a flat band in the reference colour,
// an inner bevel and a dark rim around a hole where the tile shows. Nothing
// of the reference colour lies near the cell's centre; the ring's right edge
// decides which outline strip of the cell it darkens, as the gems' does.
Sprite RingCrystal(Rgb ref, int size, Ring kind) {
    const int w = 86, h = 73;
    const double cx = 43, cy = 36;
    const double rx[] = {0, 14, 26, 37};
    const double ry[] = {0, 13, 24, 33};
    const double a = rx[size], b = ry[size];
    // Widths from the outside in: outline, outer bevel, band, inner bevel, rim.
    const double widths[] = {2.0, std::max(1.5, a * 0.12), std::max(2.2, a * 0.16),
                             std::max(1.0, a * 0.08), 1.2};
    std::vector<std::vector<PointF>> rings = {RingOutline(kind, cx, cy, a, b)};
    double inset = 0;
    for (double d : widths) {
        inset += d;
        rings.push_back(Scaled(rings[0], cx, cy, (a - inset) / a));
    }
    const auto& outer = rings[0];
    const auto& body = rings[1];
    const auto& bandOut = rings[2];
    const auto& bandIn = rings[3];
    const auto& rim = rings[4];
    const auto& hole = rings[5];

    Sprite s;
    s.image = Image(w, h, ref);
    s.mask = Mask(w, h);
    s.hasMask = true;
    ksim::MaskPolygon(s.mask, outer);
    Mask holeMask(w, h);
    ksim::MaskPolygon(holeMask, hole);
    for (size_t i = 0; i < s.mask.values.size(); ++i) {
        s.mask.values[i] =
            static_cast<uint8_t>(s.mask.values[i] * (255 - holeMask.values[i]) / 255);
    }
    FillPolygon(s.image, outer, kOutline);
    FillPolygon(s.image, body, Shade(ref, -28));
    const size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const int lit = static_cast<int>(std::lround(45 * Lit(outer[i], outer[j], cx, cy)));
        FillPolygon(s.image, {body[i], body[j], bandOut[j], bandOut[i]}, Shade(ref, lit - 12));
    }
    FillPolygon(s.image, bandOut, ref);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // The hole's wall faces inward: lit where the outer bevel is shaded.
        const int lit = static_cast<int>(std::lround(-45 * Lit(outer[i], outer[j], cx, cy)));
        FillPolygon(s.image, {bandIn[i], bandIn[j], rim[j], rim[i]}, Shade(ref, lit - 12));
    }
    FillPolygon(s.image, rim, kOutline);
    // A glint on the band's upper left.
    const double mid = (widths[0] + widths[1] + widths[2] / 2) / a;
    FillEllipse(s.image, cx - (1 - mid) * a * 0.72, cy - (1 - mid) * b * 0.72,
                std::max(1.4, a * 0.08), std::max(1.1, b * 0.06), kHighlight, 230);
    return s;
}

// --- Buttons -------------------------------------------------------------

constexpr int kShadow = 2;
constexpr double kChamfer = 7;

Rect Grown(const Rect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Holds(const Rect& outer, const Rect& r) {
    return outer.left <= r.left && outer.top <= r.top && outer.right >= r.right &&
           outer.bottom >= r.bottom;
}

// An octagon with cut corners over a stage rectangle, in canvas coordinates.
Mask ChamferMask(const Canvas& c, const Rect& stage, double k) {
    const Rect r = c.Local(stage);
    const double l = r.left, t = r.top, rt = r.right + 1, b = r.bottom + 1;
    Mask m = c.EmptyMask();
    ksim::MaskPolygon(m, {{l + k, t},
                          {rt - k, t},
                          {rt, t + k},
                          {rt, b - k},
                          {rt - k, b},
                          {l + k, b},
                          {l, b - k},
                          {l, t + k}});
    return m;
}

Mask RoundMask(const Canvas& c, const Rect& stage, double radius) {
    const Rect r = c.Local(stage);
    Mask m = c.EmptyMask();
    ksim::MaskRoundRect(m, r.left, r.top, r.right + 1, r.bottom + 1, radius);
    return m;
}

Mask Faded(Mask m, int opacity) {
    for (uint8_t& v : m.values) {
        v = static_cast<uint8_t>(v * opacity / 255);
    }
    return m;
}

// The ivory body of a button over `body` (stage), its shadow right and below.
void DrawIvoryBody(Canvas& c, const Rect& body, char state) {
    const int shade = StateShade(state);
    const Rect shadow = {body.left + kShadow, body.top + kShadow, body.right + kShadow,
                         body.bottom + kShadow};
    c.Paint(Faded(ChamferMask(c, shadow, kChamfer), 90), MakeRgb(0, 0, 0));
    c.Paint(ChamferMask(c, body, kChamfer), Shade(kTeal, shade));
    const Rect inner = Grown(body, -2);
    const Rect local = c.Local(inner);
    const int span = std::max(1, local.bottom - local.top);
    const Rgb top = Shade(kIvoryTop, shade), bottom = Shade(kIvoryBottom, shade);
    c.Paint(ChamferMask(c, inner, kChamfer - 1), [&](int, int y) {
        return ksim::Mix(top, bottom, std::clamp((y - local.top) * 255 / span, 0, 255));
    });
}

// Where a face's label lies on the stage.
Rect LabelBox(const Fonts& f, const ButtonFace& face) {
    const ksim::Point at = FaceAt(face);
    const int cx = at.x + face.w / 2;
    const int width = f.bold.Width(face.label, face.px);
    const int baseline = at.y + static_cast<int>(face.h / 2 + face.px * 0.36);
    return {cx - width / 2 - 1, baseline - static_cast<int>(face.px * 0.76), cx + width / 2 + 2,
            baseline + 2};
}

// A button whose body is its whole picture: an ivory octagon with the face
// set into it as a framed plate that holds the label and every template.
Sprite FramedButton(const Fonts& f, const ButtonFace& face, char state) {
    const ksim::Point at = FaceAt(face);
    const Sprite pic = DrawFace(f, face, state);
    Canvas c(at, face.w, face.h);
    const Rect body = {at.x, at.y, at.x + face.w - 1 - kShadow, at.y + face.h - 1 - kShadow};
    DrawIvoryBody(c, body, state);
    Rect plate = LabelBox(f, face);
    std::vector<Rect> cuts = CutsOf(face.element, 'n');
    for (const Rect& r : CutsOf(face.element, 'h')) {
        cuts.push_back(r);
    }
    for (const Rect& r : cuts) {
        plate = Union(plate, r);
    }
    const Rect room = Grown(body, -4);
    plate = Grown(plate, 2);
    plate = {std::max(plate.left, room.left), std::max(plate.top, room.top),
             std::min(plate.right, room.right), std::min(plate.bottom, room.bottom)};
    for (const Rect& r : cuts) {
        if (!Holds(plate, r)) {
            std::fprintf(stderr, "artgen: %s's plate cannot hold its templates\n", face.name);
            std::abort();
        }
    }
    c.Paint(RoundMask(c, Grown(plate, 2), 4), FaceOutline(face, state));
    c.Paint(RoundMask(c, plate, 2),
            [&](int x, int y) { return pic.image.At(c.at.x + x - at.x, c.at.y + y - at.y); });
    c.Stamp(pic, at, CutsOf(face.element, state));
    return c.sprite;
}

// The board's exit button: its pinwheel disc on a teal tile.
Sprite ExitTile(char state) {
    const ksim::ButtonPlace& place = ksim::kExitButton;
    const Sprite disc = ExitButton(state == 'n' ? 'n' : 'h');
    const int d = disc.image.width;
    Canvas c(place.pos, d, d);
    const Rect tile = {place.pos.x, place.pos.y, place.pos.x + d - 1, place.pos.y + d - 1};
    const int shade = StateShade(state);
    c.Paint(RoundMask(c, tile, 9), Shade(kDeepTeal, shade));
    c.Paint(RoundMask(c, Grown(tile, -2), 7), Shade(MakeRgb(70, 156, 164), shade));
    Mask round = c.EmptyMask();
    ksim::MaskEllipse(round, d / 2.0, d / 2.0, 16.8, 16.8);
    c.PaintPicture(round, disc, place.pos);
    c.Stamp(disc, place.pos, CutsOf(place.element, state));
    return c.sprite;
}

// Screen 12's close button: its red disc on an ivory tile.
Sprite CloseTile(char state) {
    const ksim::ButtonPlace& place = PlaceOf(19);
    const Sprite disc = CloseButton(state == 'n' ? 'n' : 'h');
    const int d = disc.image.width;
    Canvas c(place.pos, d, d);
    const Rect tile = {place.pos.x, place.pos.y, place.pos.x + d - 1, place.pos.y + d - 1};
    const int shade = StateShade(state);
    c.Paint(RoundMask(c, tile, 7), Shade(kTeal, shade));
    c.Paint(RoundMask(c, Grown(tile, -2), 5), Shade(kIvoryTop, shade));
    c.PaintPicture(Mask(d, d, 255), disc, place.pos);
    c.Stamp(disc, place.pos, CutsOf(place.element, state));
    return c.sprite;
}

// --- Panels, texts, decorations ----------------------------------------

Sprite ParchmentPanel(int w, int h) {
    Sprite s = Panel(w, h, kParchmentTop, kParchmentBottom, kTeal);
    Mask band(w, h);
    ksim::MaskRoundRect(band, 4, 4, w - 4, 44, 15);
    Image strip(w, h, MakeRgb(210, 234, 228));
    ksim::Blit(s.image, 0, 0, strip, &band);
    ksim::FillRect(s.image, 4, 44, w - 4, 46, MakeRgb(170, 206, 200));
    return s;
}

Sprite BonusBox(const Fonts& f) {
    const int w = 200, h = 104;
    Sprite s = Panel(w, h, kParchmentTop, kParchmentBottom, kTeal);
    DrawTextCentred(s.image, f.bold, 17, w / 2, 34, "Bonus crystals!", kDeepTeal);
    DrawTextCentred(s.image, f.sans, 12, w / 2, 54, "Three free refills today", kBrown);
    FillRoundRect(s.image, 43, 66, 157, 91, 12, MakeRgb(170, 156, 130));
    DrawBonusPlate(s.image, f);
    return s;
}

// The first look's decorations as old prints.
Sprite Sepia(Sprite s) {
    for (Rgb& p : s.image.pixels) {
        const int g = (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
        p = MakeRgb(std::min(255, g * 27 / 25 + 10), std::min(255, g * 9 / 10 + 6), g * 2 / 3);
    }
    return s;
}

}  // namespace

void AddLook2Art(const Fonts& f, GameArt& art) {
    const struct {
        char letter;
        Rgb ref;
        Ring ring;
    } colours[] = {{'g', kRefGreen, Ring::Square},
                   {'y', kRefYellow, Ring::Round},
                   {'b', kRefBlue, Ring::Hexagon}};
    for (const auto& c : colours) {
        for (int size = 1; size <= 3; ++size) {
            art.sprites[Look2(std::string("crystal_") + c.letter + static_cast<char>('0' + size))] =
                RingCrystal(c.ref, size, c.ring);
        }
    }

    const BodyStyle ivory = {.outline = kTeal,
                             .top = kIvoryTop,
                             .bottom = kIvoryBottom,
                             .label = kDeepTeal,
                             .tail = kTeal,
                             .shadow = 90};
    for (const ButtonFace& face : ButtonFaces()) {
        for (char state : {'n', 'h', 'p'}) {
            const bool boxed = face.element == 1 || face.element == 4;
            art.sprites[Look2(std::string(face.name) + "_" + state)] =
                boxed ? BoxedButton(f, face.element, state, ivory) : FramedButton(f, face, state);
        }
    }
    for (char state : {'n', 'h', 'p'}) {
        art.sprites[Look2(std::string("btn_exit_") + state)] = ExitTile(state);
        art.sprites[Look2(std::string("btn_close_") + state)] = CloseTile(state);
    }
    art.sprites[Look2("bonus_n")] = BonusBox(f);

    art.sprites[Look2("panel_wide")] = ParchmentPanel(560, 560);
    art.sprites[Look2("panel_small")] = ParchmentPanel(500, 530);
    art.sprites[Look2("panel_daily")] = ParchmentPanel(500, 300);
    for (const char* deco : {"deco_level", "deco_stars", "deco_chest"}) {
        art.sprites[Look2(deco)] = Sepia(art.sprites.at(deco));
    }

    for (const TextArt& t : TextArts()) {
        art.sprites[Look2(t.name)] = TextSprite(t.heading ? f.bold : f.sans, t.px, t.text,
                                                t.heading ? kDeepTeal : kBrown, kHighlight);
    }
}

}  // namespace artgen
