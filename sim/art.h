// The game's pictures and glyph atlases, loaded by name on first use: from the
// files under sim/art natively, from the executable's resources on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/image.h"

namespace ksim {

struct Sprite {
    Image image;
    Mask mask;
    bool hasMask = false;
    bool Empty() const { return image.Empty(); }
};

struct Glyph {
    int x = 0, w = 0, h = 0, xoff = 0, yoff = 0, advance = 0;
};

struct Font {
    Mask atlas;
    int ascent = 0;
    int lineHeight = 0;
    std::map<int, Glyph> glyphs;
    bool Empty() const { return glyphs.empty(); }
};

// Reads one art file ("badge_gem.bmp", "font_ui.txt") into bytes.
using BlobLoader = std::function<bool(const std::string& file, std::vector<uint8_t>& bytes)>;

class ArtStore {
public:
    explicit ArtStore(BlobLoader loader) : m_loader(std::move(loader)) {}
    // An art folder on disk.
    static ArtStore FromFolder(const std::string& folder);
    // Art held in memory (artgen renders screens before writing anything).
    void Put(const std::string& name, const Sprite& sprite) { m_sprites[name] = sprite; }

    const Sprite& Get(const std::string& name) const;
    const Font& GetFont(const std::string& name) const;
    // Names asked for that could not be loaded: a build without its art.
    const std::vector<std::string>& Missing() const { return m_missing; }

private:
    BlobLoader m_loader;
    mutable std::map<std::string, Sprite> m_sprites;
    mutable std::map<std::string, Font> m_fonts;
    mutable std::vector<std::string> m_missing;
};

// Draws text with a glyph atlas; (x, y) is the left end of the baseline.
// Returns the advance width.
int DrawText(Image& img, const Font& font, int x, int y, const std::string& text, Rgb color);
int TextWidth(const Font& font, const std::string& text);

// Parses a font's metrics file: "ascent A line L" then "code x w h xoff yoff advance" lines.
bool ParseFontMetrics(const std::string& text, Font& font);

}  // namespace ksim
