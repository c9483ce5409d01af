// Players that no program could be: they read the game's own random stream,
// so they know every crystal that will fall in. They are not legal players but
// bounds: how much knowing the future gives, against which the legal players'
// gains are read. Never among the arena's default players, never in the
// program.
#pragma once

#include "tools/arena/players.h"

// Every sequence of the next three moves (fewer at the end of the game),
// played on copies of the game itself; the most points the game gives over
// them, the first in move order on a tie.
class ExhaustiveBoundPlayer : public Player {
public:
    Move Choose(const Turn& turn) override;
};

// The deeper search with the crystals its first move brings known: its
// sampled refills replaced by the one stream the game will draw, dropped in
// as the game drops them; the later moves' refills stay holes, as the
// deeper search has them.
class DeepBoundPlayer : public Player {
public:
    Move Choose(const Turn& turn) override;
};
