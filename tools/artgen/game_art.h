// The simulated game's own pictures, drawn whole: crystals, buttons, badges,
// panels, headings, glyph atlases.
#pragma once

#include <map>
#include <string>

#include "sim/art.h"
#include "tools/artgen/ttf.h"

namespace artgen {

struct Fonts {
    TrueType sans, bold;
};

struct GameArt {
    std::map<std::string, ksim::Sprite> sprites;
    std::map<std::string, std::string> texts;  // extra files, e.g. font metrics
};

GameArt DrawGameArt(const Fonts& fonts);

// Crystal colours the board reader looks for.
constexpr ksim::Rgb kRefBlue = ksim::MakeRgb(133, 179, 216);
constexpr ksim::Rgb kRefGreen = ksim::MakeRgb(162, 203, 133);
constexpr ksim::Rgb kRefYellow = ksim::MakeRgb(220, 204, 99);

}  // namespace artgen
