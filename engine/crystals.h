// The board cell record and the codes it holds.
#pragma once

#include <type_traits>

// Colour codes. The engine only compares them for equality.
constexpr int kColorNone = 0;  // no crystal: unrecognised, or emptied by a simulation
constexpr int kColorGreen = 2;
constexpr int kColorYellow = 6;
constexpr int kColorBlue = 7;
constexpr int kColorVacated = 10;  // only while a collapse runs: the crystal fell lower

// Size codes. A crystal only grows within a simulation, never beyond large.
constexpr int kSizeNone = 0;  // unrecognised; never part of a run
constexpr int kSizeSmall = 1;
constexpr int kSizeMedium = 2;
constexpr int kSizeLarge = 3;

// A plain value: a board of them copies as bytes, which the search does for
// every move it tries.
class crystals {
public:
    // Empties the cell. The cell's place on screen and its refill flag stay.
    void Reset() {
        exploding = false;
        marked = false;
        size = kSizeNone;
        color = kColorNone;
    }

    bool HasCrystal() const { return color != kColorNone; }

    bool exploding = false;  // a large crystal made from a run of large ones; explodes at rest
    int size = kSizeNone;
    bool refill = false;  // emptied by the simulation; the game drops an unknown crystal here
    bool marked = false;  // to be removed in the current simulation step
    int color = kColorNone;
    int posX = 0;  // cell centre in game-window coordinates
    int posY = 0;
};

inline bool operator==(const crystals& a, const crystals& b) {
    return a.exploding == b.exploding && a.size == b.size && a.refill == b.refill &&
           a.marked == b.marked && a.color == b.color && a.posX == b.posX && a.posY == b.posY;
}

static_assert(std::is_trivially_copyable_v<crystals>);
