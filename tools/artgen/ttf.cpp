// TrueType rendering through stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION
#include "tools/artgen/ttf.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

const stbtt_fontinfo* Info(const std::vector<unsigned char>& raw) {
    return reinterpret_cast<const stbtt_fontinfo*>(raw.data());
}

}  // namespace

bool TrueType::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_info.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(m_info.data());
    return stbtt_InitFont(info, m_data.data(), stbtt_GetFontOffsetForIndex(m_data.data(), 0)) != 0;
}

int TrueType::Width(const std::string& text, double px) const {
    const stbtt_fontinfo* info = Info(m_info);
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    double pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(info, static_cast<unsigned char>(text[i]), &adv, &lsb);
        pen += adv * scale;
        if (i + 1 < text.size()) {
            pen += scale * stbtt_GetCodepointKernAdvance(info, static_cast<unsigned char>(text[i]),
                                                         static_cast<unsigned char>(text[i + 1]));
        }
    }
    return static_cast<int>(std::ceil(pen));
}

ksim::Mask TrueType::Render(const std::string& text, double px, int& ascentOut) const {
    const stbtt_fontinfo* info = Info(m_info);
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    int asc = static_cast<int>(std::ceil(ascent * scale));
    int desc = static_cast<int>(std::ceil(-descent * scale));
    int width = Width(text, px) + 4;
    ksim::Mask mask(width, asc + desc + 2);
    double pen = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        int ch = static_cast<unsigned char>(text[i]);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(info, ch, &adv, &lsb);
        int x0, y0, x1, y1;
        float shift = static_cast<float>(pen - std::floor(pen));
        stbtt_GetCodepointBitmapBoxSubpixel(info, ch, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> buf(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(info, buf.data(), gw, gh, gw, scale, scale, shift, 0,
                                              ch);
            int ox = static_cast<int>(std::floor(pen)) + x0;
            int oy = asc + y0;
            for (int y = 0; y < gh; ++y) {
                for (int x = 0; x < gw; ++x) {
                    int mx = ox + x, my = oy + y;
                    if (mx >= 0 && my >= 0 && mx < mask.width && my < mask.height) {
                        int v = mask.At(mx, my) + buf[static_cast<size_t>(y) * gw + x];
                        mask.At(mx, my) = static_cast<uint8_t>(std::min(255, v));
                    }
                }
            }
        }
        pen += adv * scale;
        if (i + 1 < text.size()) {
            pen += scale *
                   stbtt_GetCodepointKernAdvance(info, ch, static_cast<unsigned char>(text[i + 1]));
        }
    }
    ascentOut = asc;
    return mask;
}

void TrueType::Atlas(double px, ksim::Mask& atlas, std::string& metrics) const {
    const stbtt_fontinfo* info = Info(m_info);
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    int asc = static_cast<int>(std::ceil(ascent * scale));
    int line = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
    struct Cut {
        int ch, w, h, xoff, yoff, adv;
        std::vector<unsigned char> bits;
    };
    std::vector<Cut> cuts;
    int total = 0, tallest = 1;
    for (int ch = 32; ch < 127; ++ch) {
        Cut c;
        c.ch = ch;
        int advance, lsb;
        stbtt_GetCodepointHMetrics(info, ch, &advance, &lsb);
        c.adv = static_cast<int>(std::lround(advance * scale));
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(info, ch, scale, scale, &x0, &y0, &x1, &y1);
        c.w = std::max(0, x1 - x0);
        c.h = std::max(0, y1 - y0);
        c.xoff = x0;
        c.yoff = y0;
        c.bits.assign(static_cast<size_t>(c.w) * c.h, 0);
        if (c.w > 0 && c.h > 0) {
            stbtt_MakeCodepointBitmap(info, c.bits.data(), c.w, c.h, c.w, scale, scale, ch);
        }
        total += c.w + 1;
        tallest = std::max(tallest, c.h);
        cuts.push_back(std::move(c));
    }
    atlas = ksim::Mask(total, tallest);
    std::ostringstream out;
    out << "ascent " << asc << "\nline " << line << "\n";
    int x = 0;
    for (const Cut& c : cuts) {
        for (int j = 0; j < c.h; ++j) {
            for (int i = 0; i < c.w; ++i) {
                atlas.At(x + i, j) = c.bits[static_cast<size_t>(j) * c.w + i];
            }
        }
        out << c.ch << ' ' << x << ' ' << c.w << ' ' << c.h << ' ' << c.xoff << ' ' << c.yoff << ' '
            << c.adv << "\n";
        x += c.w + 1;
    }
    metrics = out.str();
}

void DrawTextAt(ksim::Image& img, const TrueType& font, double px, int x, int baselineY,
                const std::string& text, ksim::Rgb colour) {
    int asc = 0;
    ksim::Mask m = font.Render(text, px, asc);
    for (int j = 0; j < m.height; ++j) {
        for (int i = 0; i < m.width; ++i) {
            ksim::BlendPixel(img, x - 1 + i, baselineY - asc + j, colour, m.At(i, j));
        }
    }
}

void DrawTextCentred(ksim::Image& img, const TrueType& font, double px, int cx, int baselineY,
                     const std::string& text, ksim::Rgb colour) {
    DrawTextAt(img, font, px, cx - font.Width(text, px) / 2, baselineY, text, colour);
}

void MaskTextAt(ksim::Mask& mask, const TrueType& font, double px, int x, int baselineY,
                const std::string& text) {
    int asc = 0;
    ksim::Mask m = font.Render(text, px, asc);
    for (int j = 0; j < m.height; ++j) {
        for (int i = 0; i < m.width; ++i) {
            int mx = x - 1 + i, my = baselineY - asc + j;
            if (mx >= 0 && my >= 0 && mx < mask.width && my < mask.height) {
                mask.At(mx, my) = std::max(mask.At(mx, my), m.At(i, j));
            }
        }
    }
}

}  // namespace artgen
