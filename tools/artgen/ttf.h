// Anti-aliased text from TrueType fonts (stb_truetype) for artgen.
#pragma once

#include <string>
#include <vector>

#include "sim/image.h"

namespace artgen {

class TrueType {
public:
    bool Load(const std::string& path);
    // Coverage of one line of text at the given pixel height; baseline at `ascent` rows.
    ksim::Mask Render(const std::string& text, double pixelHeight, int& ascent) const;
    int Width(const std::string& text, double pixelHeight) const;
    // A glyph atlas of the printable ASCII characters and its metrics text.
    void Atlas(double pixelHeight, ksim::Mask& atlas, std::string& metrics) const;

private:
    std::vector<unsigned char> m_data;
    std::vector<unsigned char> m_info;  // stbtt_fontinfo, kept opaque here
};

// Draws text centred on (cx, baselineY) or starting at x; colour blended by coverage.
void DrawTextAt(ksim::Image& img, const TrueType& font, double px, int x, int baselineY,
                const std::string& text, ksim::Rgb colour);
void DrawTextCentred(ksim::Image& img, const TrueType& font, double px, int cx, int baselineY,
                     const std::string& text, ksim::Rgb colour);
// Adds the text's coverage to a mask (for sprites whose shape is the text).
void MaskTextAt(ksim::Mask& mask, const TrueType& font, double px, int x, int baselineY,
                const std::string& text);

}  // namespace artgen
