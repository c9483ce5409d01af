// Drawing the program's skin, buttons, markers and icons.
#include "tools/artgen/program_art.h"

#include <algorithm>

namespace artgen {

using ksim::FillEllipse;
using ksim::FillPolygon;
using ksim::FillRect;
using ksim::FillRoundRect;
using ksim::Image;
using ksim::MakeRgb;
using ksim::Mask;
using ksim::Rgb;
using ksim::Shade;

namespace {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr Rgb kButtonPanel = MakeRgb(56, 48, 96);
constexpr int kButtonWidth = 99;
constexpr int kButtonHeight = 32;

Image Skin(const Fonts& f) {
    Image img(kSkinWidth, kSkinHeight);
    ksim::FillVerticalGradient(img, 0, 0, kSkinWidth, kSkinHeight, MakeRgb(44, 36, 78),
                               MakeRgb(24, 20, 44));
    // Board display panel: the display control covers (8, 11) onwards.
    FillRoundRect(img, 4, 6, 223, 189, 7, MakeRgb(176, 140, 64));
    FillRoundRect(img, 6, 8, 221, 187, 6, MakeRgb(20, 18, 32));
    FillRect(img, 8, 11, 220, 185, MakeRgb(12, 12, 20));
    // Stats panel: the games counter and the second line sit on these two bars.
    const Rgb bar = MakeRgb(236, 232, 214);
    FillRoundRect(img, 6, 190, 221, 207, 4, bar);
    FillRect(img, 111, 192, 112, 206, MakeRgb(190, 184, 160));
    FillRoundRect(img, 6, 208, 221, 226, 4, bar);
    // Button panel: the four 99 x 32 buttons stand at (9, 235), (118, 235), (9, 268), (118, 268).
    FillRoundRect(img, 4, 230, 223, 304, 6, Shade(kButtonPanel, 24));
    FillRoundRect(img, 6, 232, 221, 302, 5, kButtonPanel);
    // Bottom bar for the state text and the elapsed time.
    FillRect(img, 0, 306, kSkinWidth, kSkinHeight, MakeRgb(14, 12, 26));
    FillRect(img, 0, 306, kSkinWidth, 307, MakeRgb(176, 140, 64));
    FillRect(img, 160, 309, 161, 325, MakeRgb(70, 64, 100));
    // A faint maker's mark in the empty display, seen before the first game is found.
    DrawTextCentred(img, f.bold, 16, 114, 104, "KORVANE OVRIN", MakeRgb(48, 44, 76));
    return img;
}

Image ButtonPicture(const Fonts& f, const std::string& word, char state) {
    Image img(kButtonWidth, kButtonHeight, kButtonPanel);
    Rgb face = MakeRgb(200, 34, 40);
    Rgb text = MakeRgb(255, 255, 255);
    if (state == 'h') {
        face = MakeRgb(236, 74, 76);
    } else if (state == 'p') {
        face = MakeRgb(136, 18, 24);
    } else if (state == 'd') {
        face = MakeRgb(148, 148, 150);
        text = MakeRgb(218, 218, 220);
    }
    FillRoundRect(img, 1, 1, kButtonWidth - 1, kButtonHeight - 1, 15, Shade(face, -60));
    FillRoundRect(img, 2, 2, kButtonWidth - 2, kButtonHeight - 2, 14, face);
    FillRoundRect(img, 8, 4, kButtonWidth - 8, 15, 6, Shade(face, 36), 120);
    int y = state == 'p' ? 22 : 21;
    DrawTextCentred(img, f.bold, 14, kButtonWidth / 2, y, word, text);
    return img;
}

Image StartMarker() {
    Image img(23, 23, MakeRgb(255, 255, 255));
    const Rgb red = MakeRgb(220, 20, 30);
    FillPolygon(img, {{2, 5}, {21, 5}, {11.5, 21}}, red);
    FillPolygon(img, {{2, 5}, {21, 5}, {17, 9}, {6, 9}}, MakeRgb(250, 90, 90));
    FillPolygon(img, {{11.5, 21}, {17, 9}, {11.5, 9}}, MakeRgb(160, 10, 20));
    return img;
}

Image TargetMarker(const Fonts& f) {
    Image img(20, 20, MakeRgb(255, 255, 255));
    const Rgb red = MakeRgb(220, 20, 30);
    FillRect(img, 0, 0, 20, 2, red);
    FillRect(img, 0, 18, 20, 20, red);
    FillRect(img, 0, 0, 2, 20, red);
    FillRect(img, 18, 0, 20, 20, red);
    DrawTextCentred(img, f.bold, 15, 10, 15, "2", red);
    return img;
}

// Icons are drawn in 32-pixel units and scaled, so both sizes show the same picture.
using IconPainter = void (*)(Image&, Mask&, double s);

void PaintProgramIcon(Image& img, Mask& m, double s) {
    std::vector<ksim::PointF> gem = {
        {4 * s, 11 * s}, {10 * s, 4 * s}, {22 * s, 4 * s}, {28 * s, 11 * s}, {16 * s, 29 * s}};
    ksim::MaskPolygon(m, gem);
    FillPolygon(img, gem, MakeRgb(30, 20, 60));
    FillPolygon(img, {{5.5 * s, 11 * s}, {10.5 * s, 5.3 * s}, {16 * s, 11 * s}},
                MakeRgb(162, 203, 133));
    FillPolygon(img, {{16 * s, 11 * s}, {21.5 * s, 5.3 * s}, {26.5 * s, 11 * s}},
                MakeRgb(220, 204, 99));
    FillPolygon(img, {{5.5 * s, 12 * s}, {26.5 * s, 12 * s}, {16 * s, 27 * s}},
                MakeRgb(133, 179, 216));
    FillPolygon(img, {{10.5 * s, 5.3 * s}, {21.5 * s, 5.3 * s}, {16 * s, 11 * s}},
                MakeRgb(240, 240, 255));
}

void PaintPlayIcon(Image& img, Mask& m, double s) {
    std::vector<ksim::PointF> tri = {{8 * s, 4 * s}, {27 * s, 16 * s}, {8 * s, 28 * s}};
    ksim::MaskPolygon(m, tri);
    FillPolygon(img, tri, MakeRgb(120, 0, 10));
    FillPolygon(img, {{9.5 * s, 7 * s}, {24.5 * s, 16 * s}, {9.5 * s, 25 * s}},
                MakeRgb(222, 30, 36));
}

void PaintFolderIcon(Image& img, Mask& m, double s) {
    ksim::MaskRoundRect(m, 2 * s, 5 * s, 14 * s, 12 * s, 1.5 * s);
    ksim::MaskRoundRect(m, 2 * s, 8 * s, 30 * s, 27 * s, 2 * s);
    FillRoundRect(img, 2 * s, 5 * s, 14 * s, 12 * s, 1.5 * s, MakeRgb(176, 128, 20));
    FillRoundRect(img, 2 * s, 8 * s, 30 * s, 27 * s, 2 * s, MakeRgb(176, 128, 20));
    FillRoundRect(img, 3 * s, 11 * s, 29 * s, 26 * s, 1.5 * s, MakeRgb(250, 204, 60));
    FillRect(img, static_cast<int>(4 * s), static_cast<int>(12 * s), static_cast<int>(28 * s),
             static_cast<int>(13 * s), MakeRgb(255, 232, 140));
}

IconImages MakeIcon(IconPainter paint) {
    IconImages icon;
    icon.image32 = Image(32, 32);
    icon.alpha32 = Mask(32, 32);
    paint(icon.image32, icon.alpha32, 1.0);
    icon.image16 = Image(16, 16);
    icon.alpha16 = Mask(16, 16);
    paint(icon.image16, icon.alpha16, 0.5);
    return icon;
}

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

std::vector<uint8_t> IconImageBytes(const Image& img, const Mask& alpha) {
    std::vector<uint8_t> v;
    const int w = img.width, h = img.height;
    const uint32_t maskStride = ((w + 31) / 32) * 4;
    Put32(v, 40);
    Put32(v, w);
    Put32(v, 2 * h);
    Put16(v, 1);
    Put16(v, 32);
    Put32(v, 0);
    Put32(v, w * h * 4 + maskStride * h);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const ksim::Rgb c = img.At(x, y);
            v.push_back(c.b);
            v.push_back(c.g);
            v.push_back(c.r);
            v.push_back(alpha.At(x, y));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < w; ++x) {
            if (alpha.At(x, y) < 128) {
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

}  // namespace

std::vector<uint8_t> EncodeIco(const IconImages& icon) {
    std::vector<uint8_t> a = IconImageBytes(icon.image16, icon.alpha16);
    std::vector<uint8_t> b = IconImageBytes(icon.image32, icon.alpha32);
    std::vector<uint8_t> v;
    Put16(v, 0);
    Put16(v, 1);
    Put16(v, 2);
    const uint32_t first = 6 + 2 * 16;
    const struct {
        int size;
        const std::vector<uint8_t>* bytes;
        uint32_t offset;
    } entries[] = {{16, &a, first}, {32, &b, first + static_cast<uint32_t>(a.size())}};
    for (const auto& e : entries) {
        v.push_back(static_cast<uint8_t>(e.size));
        v.push_back(static_cast<uint8_t>(e.size));
        v.push_back(0);
        v.push_back(0);
        Put16(v, 1);
        Put16(v, 32);
        Put32(v, static_cast<uint32_t>(e.bytes->size()));
        Put32(v, e.offset);
    }
    v.insert(v.end(), a.begin(), a.end());
    v.insert(v.end(), b.begin(), b.end());
    return v;
}

ProgramArt DrawProgramArt(const Fonts& f) {
    ProgramArt art;
    art.bitmaps[156] = Skin(f);
    const struct {
        const char* word;
        int normal, hover, pressed, disabled;
    } buttons[] = {
        {"Collapse", 138, 139, 140, 160},  {"Expand", 141, 142, 143, 161},
        {"Play Hint", 144, 145, 146, 162}, {"Show Hint", 147, 148, 149, 163},
        {"Autoplay", 150, 151, 152, 164},  {"Stop", 153, 154, 155, 159},
    };
    for (const auto& b : buttons) {
        art.bitmaps[b.normal] = ButtonPicture(f, b.word, 'n');
        art.bitmaps[b.hover] = ButtonPicture(f, b.word, 'h');
        art.bitmaps[b.pressed] = ButtonPicture(f, b.word, 'p');
        art.bitmaps[b.disabled] = ButtonPicture(f, b.word, 'd');
    }
    art.bitmaps[158] = StartMarker();
    art.bitmaps[165] = TargetMarker(f);
    art.icons[128] = MakeIcon(PaintProgramIcon);
    art.icons[133] = MakeIcon(PaintPlayIcon);
    art.icons[134] = MakeIcon(PaintFolderIcon);
    return art;
}

}  // namespace artgen
