// Loading the game's art and drawing text from glyph atlases.
#include "sim/art.h"

#include <sstream>

namespace ksim {

ArtStore ArtStore::FromFolder(const std::string& folder) {
    return ArtStore([folder](const std::string& file, std::vector<uint8_t>& bytes) {
        return ReadWholeFile(folder + "/" + file, bytes);
    });
}

const Sprite& ArtStore::Get(const std::string& name) const {
    auto it = m_sprites.find(name);
    if (it != m_sprites.end()) {
        return it->second;
    }
    Sprite s;
    std::vector<uint8_t> bytes;
    if (m_loader && m_loader(name + ".bmp", bytes) &&
        DecodeBmp(bytes.data(), bytes.size(), s.image)) {
        Image alpha;
        if (m_loader(name + "_a.bmp", bytes) && DecodeBmp(bytes.data(), bytes.size(), alpha) &&
            alpha.width == s.image.width && alpha.height == s.image.height) {
            s.mask = ImageToMask(alpha);
            s.hasMask = true;
        }
    } else {
        m_missing.push_back(name);
    }
    return m_sprites[name] = s;
}

const Font& ArtStore::GetFont(const std::string& name) const {
    auto it = m_fonts.find(name);
    if (it != m_fonts.end()) {
        return it->second;
    }
    Font f;
    std::vector<uint8_t> bytes;
    Image atlas;
    if (m_loader && m_loader(name + ".bmp", bytes) &&
        DecodeBmp(bytes.data(), bytes.size(), atlas) && m_loader(name + ".txt", bytes)) {
        f.atlas = ImageToMask(atlas);
        if (!ParseFontMetrics(std::string(bytes.begin(), bytes.end()), f)) {
            f = Font{};
        }
    }
    if (f.Empty()) {
        m_missing.push_back(name);
    }
    return m_fonts[name] = f;
}

bool ParseFontMetrics(const std::string& text, Font& font) {
    std::istringstream in(text);
    std::string word;
    if (!(in >> word >> font.ascent) || word != "ascent" || !(in >> word >> font.lineHeight) ||
        word != "line") {
        return false;
    }
    int code;
    Glyph g;
    while (in >> code >> g.x >> g.w >> g.h >> g.xoff >> g.yoff >> g.advance) {
        if (g.x < 0 || g.w < 0 || g.h < 0 || g.x + g.w > font.atlas.width ||
            g.h > font.atlas.height) {
            return false;
        }
        font.glyphs[code] = g;
    }
    return !font.glyphs.empty();
}

int TextWidth(const Font& font, const std::string& text) {
    int w = 0;
    for (unsigned char ch : text) {
        auto it = font.glyphs.find(ch);
        if (it != font.glyphs.end()) {
            w += it->second.advance;
        }
    }
    return w;
}

int DrawText(Image& img, const Font& font, int x, int y, const std::string& text, Rgb color) {
    int pen = x;
    for (unsigned char ch : text) {
        auto it = font.glyphs.find(ch);
        if (it == font.glyphs.end()) {
            continue;
        }
        const Glyph& g = it->second;
        for (int j = 0; j < g.h; ++j) {
            for (int i = 0; i < g.w; ++i) {
                BlendPixel(img, pen + g.xoff + i, y + g.yoff + j, color, font.atlas.At(g.x + i, j));
            }
        }
        pen += g.advance;
    }
    return pen - x;
}

}  // namespace ksim
