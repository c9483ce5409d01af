// The arena's experimental player: the engine's two-move search with one blind
// spot removed. The search counts every cell the game will refill as empty, so
// its second move can never use the crystals that fall in. This player values
// paths exactly as the search does (the first move alone, or the average of
// the two moves, whichever is more; the later path on a tie), but takes the
// second move's value as the mean over several boards whose refilled cells
// hold crystals drawn at the game's odds. Kept here: the program's choice of
// move does not change.
#pragma once

#include "tools/arena/players.h"

// Refill samples per candidate move.
constexpr int kLookaheadSamples = 6;

class LookaheadPlayer : public Player {
public:
    explicit LookaheadPlayer(int samples) : m_nSamples(samples) {}

    void NewGame(uint64_t seed) override { m_rng = ksim::Rng(seed); }
    Move Choose(const Turn& turn) override;

private:
    int m_nSamples;
    ksim::Rng m_rng;
};
