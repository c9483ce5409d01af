// The simulated game's own pictures, drawn whole: crystals, buttons, badges,
// panels, headings, glyph atlases, in each of the game's looks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/art.h"
#include "tools/artgen/art_kit.h"

namespace artgen {

struct GameArt {
    std::map<std::string, ksim::Sprite> sprites;
    std::map<std::string, std::string> texts;  // extra files, e.g. font metrics
};

// The headings and texts of the screens, each look in its own colours.
struct TextArt {
    const char* name;
    bool heading;  // bold, else plain
    double px;
    const char* text;
};
const std::vector<TextArt>& TextArts();

// Every look's pictures.
GameArt DrawGameArt(const Fonts& fonts);
// The pictures look 2 draws its own way, named as ksim::LookArt names them.
void AddLook2Art(const Fonts& fonts, GameArt& art);

// Crystal colours the board reader looks for.
constexpr ksim::Rgb kRefBlue = ksim::MakeRgb(133, 179, 216);
constexpr ksim::Rgb kRefGreen = ksim::MakeRgb(162, 203, 133);
constexpr ksim::Rgb kRefYellow = ksim::MakeRgb(220, 204, 99);

}  // namespace artgen
