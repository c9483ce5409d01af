// The drawing both looks of the simulated game share.
#include "tools/artgen/art_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen {

using ksim::FillEllipse;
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

constexpr double kPi = 3.14159265358979323846;

const ButtonStyle kBlue = {MakeRgb(40, 104, 214), MakeRgb(255, 255, 255), 30, 12};
const ButtonStyle kLime = {MakeRgb(140, 210, 40), MakeRgb(24, 60, 8), 14, 12};
const ButtonStyle kLimeGrain = {MakeRgb(140, 210, 40), MakeRgb(24, 60, 8), 24, 10};
const ButtonStyle kRed = {MakeRgb(210, 40, 44), MakeRgb(255, 255, 255), 14, 14};

// The faces of the buttons of screens 1 and 2 lie where the buttons began
// before their pictures grew around the boxes the program clicks.
constexpr ksim::Point kContinueFaceAt = {390, 520};
constexpr ksim::Point kPlayFaceAt = {204, 144};

bool IsFaceElement(int element) {
    for (const ButtonFace& b : ButtonFaces()) {
        if (b.element == element) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Grain(Image& img, const Mask* within, int amp, uint32_t salt) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (within && within->At(x, y) < 250) {
                continue;
            }
            int d = (ksim::PixelHash(x, y, salt) & 1) ? amp : -amp;
            img.At(x, y) = Shade(img.At(x, y), d);
        }
    }
}

std::vector<PointF> Scaled(const std::vector<PointF>& pts, double cx, double cy, double f) {
    std::vector<PointF> out;
    for (const PointF& p : pts) {
        out.push_back({cx + (p.x - cx) * f, cy + (p.y - cy) * f});
    }
    return out;
}

const std::vector<ButtonFace>& ButtonFaces() {
    static const std::vector<ButtonFace> s_faces = {
        {"btn_continue", 1, 176, 44, kBlue, "CONTINUE", 19},
        {"btn_play", 4, 384, 44, kBlue, "PLAY", 22},
        {"btn_ok", 5, 82, 58, kLime, "OK", 22},
        {"btn_next", 9, 64, 44, kLimeGrain, "NEXT", 15},
        {"btn_again", 21, 152, 56, kRed, "PLAY AGAIN", 18},
        {"btn_collect", 2, 110, 78, kLime, "COLLECT", 17},
        {"btn_share", 15, 150, 56, kLime, "     SHARE >", 15},
    };
    return s_faces;
}

const ButtonFace& FaceOf(int element) {
    for (const ButtonFace& b : ButtonFaces()) {
        if (b.element == element) {
            return b;
        }
    }
    std::fprintf(stderr, "artgen: no face for element %d\n", element);
    std::abort();
}

Rgb FaceBase(const ButtonFace& face, char state) {
    if (state == 'h') {
        return Shade(face.style.base, 28);
    }
    return state == 'p' ? Shade(face.style.base, -30) : face.style.base;
}

Rgb FaceOutline(const ButtonFace& face, char state) {
    return Shade(FaceBase(face, state), -70);
}

Sprite DrawFace(const Fonts& f, const ButtonFace& face, char state) {
    const ButtonStyle& st = face.style;
    const int w = face.w, h = face.h;
    const std::string name = face.name;
    const std::string label = face.label;
    const uint32_t salt = static_cast<uint32_t>(name.size() * 131 + w * 7 + h);
    const Rgb base = FaceBase(face, state);
    Sprite s;
    s.image = Image(w, h, FaceOutline(face, state));
    s.mask = Mask(w, h);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, w, h, st.radius);
    FillRoundRect(s.image, 2, 2, w - 2, h - 2, std::max(1.0, st.radius - 2), base);
    ksim::FillVerticalGradient(s.image, 3, 3, w - 3, h / 2, Shade(base, 40), Shade(base, 12));
    Mask inner(w, h);
    ksim::MaskRoundRect(inner, 2, 2, w - 2, h - 2, std::max(1.0, st.radius - 2));
    Grain(s.image, &inner, st.grain, salt);
    if (!label.empty()) {
        int baseline = static_cast<int>(h / 2 + face.px * 0.36);
        DrawTextCentred(s.image, f.bold, face.px, w / 2 + 1, baseline + 1, label, Shade(base, -90));
        DrawTextCentred(s.image, f.bold, face.px, w / 2, baseline, label, st.text);
    }
    return s;
}

ksim::Point FaceAt(const ButtonFace& face) {
    if (face.element == 1) {
        return kContinueFaceAt;
    }
    if (face.element == 4) {
        return kPlayFaceAt;
    }
    return PlaceOf(face.element).pos;
}

const ksim::ButtonPlace& PlaceOf(int element) {
    if (element == ksim::kExitButton.element) {
        return ksim::kExitButton;
    }
    if (element == ksim::kBonusBox.element) {
        return ksim::kBonusBox;
    }
    for (int code : ksim::kScreenCodes) {
        for (const ksim::ButtonPlace& b : ksim::LayoutOf(code).buttons) {
            if (b.element == element) {
                return b;
            }
        }
    }
    std::fprintf(stderr, "artgen: no button for element %d\n", element);
    std::abort();
}

int ScreenOf(int element) {
    for (int code : ksim::kScreenCodes) {
        for (const ksim::ButtonPlace& b : ksim::LayoutOf(code).buttons) {
            if (b.element == element) {
                return code;
            }
        }
    }
    return ksim::kBoardScreen;
}

std::vector<Rect> CutsOf(int element, char state) {
    // A face's cuts lie on the face; the round buttons' and the bonus box's in their hit areas.
    Rect area = PlaceOf(element).hit;
    if (IsFaceElement(element)) {
        const ButtonFace& face = FaceOf(element);
        const ksim::Point at = FaceAt(face);
        area = {at.x, at.y, at.x + face.w - 1, at.y + face.h - 1};
    }
    const int hover = state == 'h' ? element : 0;
    std::vector<Rect> out;
    for (const ksim::TemplateCut& c : ksim::TemplateCuts()) {
        if (c.anchor || c.screen != ScreenOf(element) || c.hoverElement != hover ||
            !area.Contains(c.centre.x, c.centre.y)) {
            continue;
        }
        const int l = c.centre.x - c.width / 2, t = c.centre.y - c.height / 2;
        out.push_back({l, t, l + c.width - 1, t + c.height - 1});
    }
    return out;
}

Sprite ExitButton(char state) {
    const int d = 38;
    Sprite s;
    s.image = Image(d, d);
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskEllipse(s.mask, 19, 19, 18.8, 18.8);
    FillEllipse(s.image, 19, 19, 18.8, 18.8, MakeRgb(30, 10, 26));
    Rgb pink = state == 'n' ? MakeRgb(236, 118, 178) : MakeRgb(255, 160, 212);
    Rgb dark = state == 'n' ? MakeRgb(70, 22, 56) : MakeRgb(96, 34, 78);
    for (int i = 0; i < 8; ++i) {
        double a0 = i * kPi / 4, a1 = (i + 1) * kPi / 4;
        std::vector<PointF> wedge = {{19, 19}};
        for (int k = 0; k <= 6; ++k) {
            double a = a0 + (a1 - a0) * k / 6;
            wedge.push_back({19 + 16.5 * std::cos(a), 19 + 16.5 * std::sin(a)});
        }
        ksim::FillPolygon(s.image, wedge, (i % 2) ? pink : dark);
    }
    Mask inner(d, d);
    ksim::MaskEllipse(inner, 19, 19, 16, 16);
    Grain(s.image, &inner, 14, 226);
    FillEllipse(s.image, 19, 19, 3, 3, MakeRgb(255, 255, 255));
    return s;
}

Sprite CloseButton(char state) {
    const int d = 36;
    Sprite s;
    s.image = Image(d, d);
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskEllipse(s.mask, 18, 18, 17.8, 17.8);
    Rgb red = state == 'n' ? MakeRgb(214, 40, 44) : MakeRgb(240, 78, 80);
    FillEllipse(s.image, 18, 18, 17.8, 17.8, Shade(red, -80));
    FillEllipse(s.image, 18, 18, 16, 16, red);
    FillEllipse(s.image, 18, 11, 12, 7, Shade(red, 40));
    Mask inner(d, d);
    ksim::MaskEllipse(inner, 18, 18, 15.5, 15.5);
    Grain(s.image, &inner, 14, 177);
    const Rgb white = MakeRgb(255, 255, 255);
    ksim::DrawLine(s.image, {11, 11}, {25, 25}, 3.5, white);
    ksim::DrawLine(s.image, {25, 11}, {11, 25}, 3.5, white);
    return s;
}

void DrawBonusPlate(Image& box, const Fonts& f) {
    FillRoundRect(box, 45, 68, 155, 89, 10, kBonusPlate);
    DrawTextCentred(box, f.bold, 13, box.width / 2, 83, "CLOSE  x", MakeRgb(200, 30, 40));
}

Sprite Panel(int w, int h, Rgb top, Rgb bottom, Rgb border) {
    Sprite s;
    s.image = Image(w, h, border);
    s.mask = Mask(w, h);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, w, h, 18);
    Image fill(w, h);
    ksim::FillVerticalGradient(fill, 0, 0, w, h, top, bottom);
    Mask inner(w, h);
    ksim::MaskRoundRect(inner, 4, 4, w - 4, h - 4, 15);
    ksim::Blit(s.image, 0, 0, fill, &inner);
    return s;
}

Sprite TextSprite(const TrueType& font, double px, const std::string& text, Rgb colour,
                  Rgb shadow) {
    int asc = 0;
    Mask m = font.Render(text, px, asc);
    Sprite s;
    s.image = Image(m.width + 2, m.height + 2, colour);
    s.mask = Mask(m.width + 2, m.height + 2);
    s.hasMask = true;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            s.mask.At(x + 1, y + 1) = static_cast<uint8_t>(m.At(x, y) * 3 / 5);
            s.image.At(x + 1, y + 1) = shadow;
        }
    }
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            int v = m.At(x, y);
            if (v > 0) {
                int under = s.mask.At(x, y);
                int cover = std::max(under, v);
                s.image.At(x, y) = ksim::Mix(shadow, colour, v * 255 / cover);
                s.mask.At(x, y) = static_cast<uint8_t>(cover);
            }
        }
    }
    return s;
}

Canvas::Canvas(ksim::Point topLeft, int w, int h) : at(topLeft) {
    sprite.image = Image(w, h);
    sprite.mask = Mask(w, h);
    sprite.hasMask = true;
}

Rect Canvas::Local(const Rect& stage) const {
    return {stage.left - at.x, stage.top - at.y, stage.right - at.x, stage.bottom - at.y};
}

Mask Canvas::EmptyMask() const {
    return Mask(sprite.image.width, sprite.image.height);
}

void Canvas::Paint(const Mask& shape, const std::function<Rgb(int x, int y)>& colour) {
    Image& img = sprite.image;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const int a = shape.At(x, y);
            if (a == 0) {
                continue;
            }
            // The picture laid over what the canvas holds, both with their coverage.
            const int below = sprite.mask.At(x, y) * (255 - a) / 255;
            const int out = a + below;
            const Rgb c = colour(x, y), u = img.At(x, y);
            auto mix = [&](int top, int under) { return (top * a + under * below) / out; };
            img.At(x, y) = MakeRgb(mix(c.r, u.r), mix(c.g, u.g), mix(c.b, u.b));
            sprite.mask.At(x, y) = static_cast<uint8_t>(out);
        }
    }
}

void Canvas::Paint(const Mask& shape, Rgb colour) {
    Paint(shape, [colour](int, int) { return colour; });
}

void Canvas::PaintPicture(const Mask& shape, const Sprite& pic, ksim::Point pos) {
    Mask cover = EmptyMask();
    for (int y = 0; y < cover.height; ++y) {
        for (int x = 0; x < cover.width; ++x) {
            const int px = at.x + x - pos.x, py = at.y + y - pos.y;
            if (!pic.image.Contains(px, py)) {
                continue;
            }
            const int own = pic.hasMask ? pic.mask.At(px, py) : 255;
            cover.At(x, y) = static_cast<uint8_t>(shape.At(x, y) * own / 255);
        }
    }
    Paint(cover, [&](int x, int y) { return pic.image.At(at.x + x - pos.x, at.y + y - pos.y); });
}

void Canvas::Stamp(const Sprite& pic, ksim::Point pos, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                const int cx = x - at.x, cy = y - at.y;
                if (sprite.image.Contains(cx, cy) && pic.image.Contains(x - pos.x, y - pos.y)) {
                    sprite.image.At(cx, cy) = pic.image.At(x - pos.x, y - pos.y);
                    sprite.mask.At(cx, cy) = 255;
                }
            }
        }
    }
}

}  // namespace artgen
