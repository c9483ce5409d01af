// Drawing the buttons whose bodies are the program's click boxes.
#include "tools/artgen/boxed_button.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace artgen {

using ksim::MakeRgb;
using ksim::Mask;
using ksim::PointF;
using ksim::Rect;
using ksim::Rgb;
using ksim::Shade;

namespace {

constexpr int kFrame = 2;  // the band's frame and the body's outline
constexpr int kBodyRadius = 7;
constexpr int kShadowOffset = 3;  // the drop shadow, right and below
constexpr int kTailLength = 9;    // how far a band's fold reaches past its frame

// What of the face each button shows as its band (stage coordinates), and
// what the body carries besides.
struct BandPlan {
    int element;
    Rect band;
    bool tail;          // the band ends in a fold left of the body
    const char* label;  // a label on the body below the band, or none
    double px;
};

// Continue: a ribbon with the whole label, of which the program's bar is the
// left part; it reaches past the box to the left and above. Play: the thin
// glossy top of the old face, all three bars, across a body that carries the
// label below it.
constexpr BandPlan kPlans[] = {
    {1, {409, 531, 551, 550}, true, nullptr, 0},
    {4, {206, 146, 585, 154}, false, "PLAY", 17},
};

const BandPlan& PlanOf(int element) {
    for (const BandPlan& p : kPlans) {
        if (p.element == element) {
            return p;
        }
    }
    std::fprintf(stderr, "artgen: element %d has no band\n", element);
    std::abort();
}

Rect Grown(const Rect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

Mask RoundRectMask(const Canvas& c, const Rect& stage, double radius) {
    Mask m = c.EmptyMask();
    const Rect r = c.Local(stage);
    ksim::MaskRoundRect(m, r.left, r.top, r.right + 1, r.bottom + 1, radius);
    return m;
}

Mask PolygonMask(const Canvas& c, const std::vector<PointF>& stage) {
    Mask m = c.EmptyMask();
    std::vector<PointF> local;
    for (const PointF& p : stage) {
        local.push_back({p.x - c.at.x, p.y - c.at.y});
    }
    ksim::MaskPolygon(m, local);
    return m;
}

Mask Faded(Mask m, int opacity) {
    for (uint8_t& v : m.values) {
        v = static_cast<uint8_t>(v * opacity / 255);
    }
    return m;
}

int StateShade(char state) {
    return state == 'h' ? 18 : (state == 'p' ? -18 : 0);
}

}  // namespace

ksim::Sprite BoxedButton(const Fonts& f, int element, char state, const BodyStyle& style) {
    const ButtonFace& faceSpec = FaceOf(element);
    const ksim::Sprite face = DrawFace(f, faceSpec, state);
    const ksim::Point faceAt = FaceAt(faceSpec);
    const ksim::ButtonPlace& place = PlaceOf(element);
    const BandPlan& plan = PlanOf(element);
    const Rect box = place.hit;
    const Rect frame = Grown(plan.band, kFrame);
    const int tailLeft = plan.tail ? frame.left - kTailLength : frame.left;
    if (std::min({box.left, frame.left, tailLeft}) < place.pos.x ||
        std::min(box.top, frame.top) < place.pos.y) {
        std::fprintf(stderr, "artgen: element %d's picture begins before its place\n", element);
        std::abort();
    }
    const int right = std::max(box.right + kShadowOffset, frame.right);
    const int bottom = std::max(box.bottom + kShadowOffset, frame.bottom);
    Canvas c(place.pos, right - place.pos.x + 1, bottom - place.pos.y + 1);
    const int shade = StateShade(state);

    if (style.shadow > 0) {
        const Rect s = {box.left + kShadowOffset, box.top + kShadowOffset,
                        box.right + kShadowOffset, box.bottom + kShadowOffset};
        c.Paint(Faded(RoundRectMask(c, s, kBodyRadius), style.shadow), MakeRgb(0, 0, 0));
    }
    c.Paint(RoundRectMask(c, box, kBodyRadius), Shade(style.outline, shade));
    const Rect inner = Grown(box, -kFrame);
    const Rect local = c.Local(inner);
    const Rgb top = Shade(style.top, shade), under = Shade(style.bottom, shade);
    const int span = std::max(1, local.bottom - local.top);
    c.Paint(RoundRectMask(c, inner, kBodyRadius - kFrame), [&](int, int y) {
        return ksim::Mix(top, under, std::clamp((y - local.top) * 255 / span, 0, 255));
    });
    if (plan.label) {
        const int cx = (box.left + box.right + 1) / 2 - c.at.x;
        const int baseline =
            (frame.bottom + 1 + box.bottom) / 2 + static_cast<int>(plan.px * 0.36) - c.at.y;
        DrawTextCentred(c.sprite.image, f.bold, plan.px, cx, baseline, plan.label,
                        Shade(style.label, shade));
    }
    if (plan.tail) {
        // A swallowtail fold: the band seems to pass behind itself and end here.
        const double l = tailLeft, r = frame.left + 1, t = frame.top, b = frame.bottom + 1;
        const double notch = l + kTailLength * 0.55, mid = (t + b) / 2;
        const std::vector<PointF> fold = {{r, t}, {l, t}, {notch, mid}, {l, b}, {r, b}};
        c.Paint(PolygonMask(c, fold), FaceOutline(faceSpec, state));
        const std::vector<PointF> in = {{r, t + kFrame},
                                        {l + 2.6, t + kFrame},
                                        {notch + 1.2, mid},
                                        {l + 2.6, b - kFrame},
                                        {r, b - kFrame}};
        c.Paint(PolygonMask(c, in), Shade(style.tail, shade));
    }
    c.Paint(RoundRectMask(c, frame, 4), FaceOutline(faceSpec, state));
    Mask band = c.EmptyMask();
    const Rect bl = c.Local(plan.band);
    for (int y = bl.top; y <= bl.bottom; ++y) {
        for (int x = bl.left; x <= bl.right; ++x) {
            band.At(x, y) = 255;
        }
    }
    c.PaintPicture(band, face, faceAt);
    c.Stamp(face, faceAt, CutsOf(element, state));
    return c.sprite;
}

}  // namespace artgen
