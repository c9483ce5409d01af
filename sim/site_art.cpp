// Drawing the pages around the game.
#include "sim/site_art.h"

#include <algorithm>

#include "sim/look.h"
#include "sim/page_view.h"

namespace ksim {

namespace {

constexpr Rgb kHeadingGrey = MakeRgb(128, 132, 140);
constexpr Rgb kTextGrey = MakeRgb(190, 194, 201);
constexpr Rgb kRuleGrey = MakeRgb(212, 215, 220);
constexpr int kLineHeight = 8;
constexpr int kLinePitch = 18;

// Lines of text as grey bars of varying length, the last of a paragraph short.
// Returns the y below the paragraph.
int Paragraph(Image& img, int left, int top, int width, int lines, Rgb c, uint32_t salt) {
    for (int i = 0; i < lines; ++i) {
        const int share =
            i + 1 == lines ? 35 + PixelHash(i, top, salt) % 30 : 82 + PixelHash(i, top, salt) % 19;
        const int y = top + i * kLinePitch;
        FillRect(img, left, y, left + width * share / 100, y + kLineHeight, c);
    }
    return top + lines * kLinePitch;
}

// A dark site: a row of game cards, then a paragraph and a footer.
void DrawCardSite(Image& page, int left, int top) {
    const Rgb rule = MakeRgb(64, 70, 82), card = MakeRgb(46, 52, 64);
    const Rgb title = MakeRgb(170, 176, 188), text = MakeRgb(96, 104, 118);
    FillRect(page, left, top + 8, left + kStageWidth, top + 9, rule);
    const Rgb thumbs[] = {MakeRgb(86, 112, 132), MakeRgb(132, 104, 86), MakeRgb(104, 124, 90),
                          MakeRgb(120, 96, 124)};
    constexpr int kCardWidth = 236, kCardPitch = 262, kCardHeight = 170;
    for (int i = 0; i < 4; ++i) {
        const int x = left + i * kCardPitch, y = top + 28;
        FillRoundRect(page, x, y, x + kCardWidth, y + kCardHeight, 8, card);
        FillRoundRect(page, x + 6, y + 6, x + kCardWidth - 6, y + 104, 5, thumbs[i]);
        FillRect(page, x + 14, y + 120, x + 150, y + 130, title);
        Paragraph(page, x + 14, y + 140, 200, 1, text, 120 + i);
    }
    FillRect(page, left, top + 234, left + 280, top + 248, title);
    int y = top + 270;
    for (int p = 0; y + 3 * kLinePitch < top + kSiteContentHeight - 40; ++p) {
        y = Paragraph(page, left, y, kStageWidth, 3, text, 130 + p) + 24;
    }
    FillRect(page, 0, top + kSiteContentHeight - 24, page.width, top + kSiteContentHeight,
             MakeRgb(20, 23, 30));
}

}  // namespace

Rgb SitePageColour(int look) {
    return look == kFirstLook ? MakeRgb(236, 238, 242) : MakeRgb(30, 34, 42);
}

void DrawSiteContent(Image& page, int left, int top, int look) {
    if (look != kFirstLook) {
        DrawCardSite(page, left, top);
        return;
    }
    FillRect(page, left, top + 8, left + kStageWidth, top + 9, kRuleGrey);
    // An article on the left, a column of related links on the right.
    const int articleWidth = kStageWidth - 300;
    FillRect(page, left, top + 28, left + 320, top + 42, kHeadingGrey);
    int y = top + 64;
    for (int p = 0; y + 4 * kLinePitch < top + kSiteContentHeight - 40; ++p) {
        y = Paragraph(page, left, y, articleWidth, 4, kTextGrey, 11 + p) + 24;
    }
    for (int i = 0; i < 3; ++i) {
        const int bx = left + kStageWidth - 260, by = top + 64 + i * 110;
        FillRect(page, bx, by, bx + 260, by + 90, kRuleGrey);
        FillRect(page, bx + 1, by + 1, bx + 259, by + 89, MakeRgb(244, 245, 247));
        FillRect(page, bx + 14, by + 16, bx + 160, by + 26, kHeadingGrey);
        Paragraph(page, bx + 14, by + 40, 220, 2, kTextGrey, 40 + i);
    }
    FillRect(page, 0, top + kSiteContentHeight - 24, page.width, top + kSiteContentHeight,
             MakeRgb(206, 209, 214));
}

Image RenderOtherTab(int width, int height) {
    Image img(std::max(1, width), std::max(1, height), MakeRgb(250, 250, 251));
    // The other site's heading bar with its name and a few menu entries.
    constexpr int kBarHeight = 56;
    FillRect(img, 0, 0, img.width, kBarHeight, MakeRgb(62, 68, 78));
    FillRect(img, 24, 20, 24 + 180, 36, MakeRgb(222, 225, 230));
    for (int i = 0; i < 4; ++i) {
        const int x = img.width - 90 * (i + 1);
        FillRect(img, x, 25, x + 60, 31, MakeRgb(170, 176, 186));
    }
    const int column = std::min(720, std::max(100, img.width - 48));
    const int left = (img.width - column) / 2;
    FillRect(img, left, 96, left + column * 3 / 5, 118, MakeRgb(88, 92, 100));
    int y = 146;
    for (int p = 0; y < img.height; ++p) {
        y = Paragraph(img, left, y, column, 3 + p % 3, kTextGrey, 70 + p) + 26;
    }
    return img;
}

void DrawNotice(Image& page, const Rect& box) {
    const int l = box.left, t = box.top, r = box.right + 1, b = box.bottom + 1;
    FillRect(page, l, t, r, b, MakeRgb(120, 124, 131));
    FillRect(page, l + 2, t + 2, r - 2, b - 2, MakeRgb(253, 253, 251));
    const int pad = 14, inner = r - l - 2 * pad;
    FillRect(page, l + pad, t + pad, l + pad + inner * 2 / 3, t + pad + 10, kHeadingGrey);
    Paragraph(page, l + pad, t + pad + 26, inner, 3, kTextGrey, 90);
    // The "accept" button, dark and plain.
    constexpr int kButtonWidth = 110, kButtonHeight = 30;
    const int bx = r - pad - kButtonWidth, by = b - pad - kButtonHeight;
    FillRoundRect(page, bx, by, bx + kButtonWidth, by + kButtonHeight, 6, MakeRgb(70, 74, 81));
    FillRect(page, bx + 25, by + 12, bx + kButtonWidth - 25, by + 18, MakeRgb(236, 237, 240));
}

}  // namespace ksim
