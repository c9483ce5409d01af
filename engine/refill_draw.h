// Crystals drawn for the cells a move empties, at the game's odds, for the
// deeper search's samples. A board at rest holds no run, so no drawn crystal
// completes one.
#pragma once

#include <cstdint>

#include "engine/board.h"

// splitmix64, one per sample: no two searches, and no two samples, share a
// stream.
class DrawStream {
public:
    explicit DrawStream(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t x = m_state;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t m_state;
};

// Whether the crystal in cell completes a run of three along its row or its
// column.
bool CompletesRun(const Board& board, int cell);

// Fills every cell the simulation left for a refill (and a crystal it marked
// as gone but left in place) with a drawn crystal, from the bottom up. A draw
// that would complete a run is drawn again a few times, then replaced by the
// first crystal, in a fixed order from it, that completes none.
void FillRefills(Board& board, DrawStream& draws);
