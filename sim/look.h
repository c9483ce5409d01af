// The game's looks. What the program's geometry fixes (the templates' pixels,
// where they lie, the reference colours and outline strips of the cells, the
// boxes the program clicks) is the same in every look; what it leaves open
// (the crystals' shapes, the buttons' bodies, the background, the site around
// the stage) a look draws its own way, so that the program is seen to play a
// game it was not drawn beside.
#pragma once

#include <string>

namespace ksim {

constexpr int kFirstLook = 1;  // the game as it has always been drawn
constexpr int kLastLook = 2;   // daylight: ring crystals, framed buttons, a dark site

// The art of a picture that each look draws its own way: "crystal_g1" in look
// 1 is "look2_crystal_g1" in look 2.
inline std::string LookArt(int look, const std::string& name) {
    return look <= kFirstLook ? name : "look" + std::to_string(look) + "_" + name;
}

}  // namespace ksim
