// The program's own pictures: the skin, the 24 button pictures, the two move
// markers and the three icons.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "sim/image.h"
#include "tools/artgen/game_art.h"

namespace artgen {

struct IconImages {
    ksim::Image image16, image32;
    ksim::Mask alpha16, alpha32;
};

struct ProgramArt {
    std::map<int, ksim::Image> bitmaps;  // id -> picture
    std::map<int, IconImages> icons;     // id -> 16 and 32 pixel images
};

ProgramArt DrawProgramArt(const Fonts& fonts);

// An .ico file with a 16 x 16 and a 32 x 32 image, 32 bits with an AND mask.
std::vector<uint8_t> EncodeIco(const IconImages& icon);

}  // namespace artgen
