// What one move did in the simulated game, and whether the engine foresaw it.
// The engine treats crystals that fall in from above as unknown, so only a
// move whose cascade never touches such a crystal can be held against its
// forecast; on those moves any difference in points or board is a difference
// between the game's rules and the engine's model of them. One such
// difference is known and named; whatever else differs is counted apart.
#pragma once

#include <array>

#include "engine/movegen.h"
#include "sim/rules.h"

struct CascadeFacts {
    // A crystal that fell in from above during this move took part in a run,
    // or lay in the block of an explosion.
    bool refillInvolved = false;
    int explosions = 0;
    // Runs of five crystals (a whole row or column) merged during the move.
    int fives = 0;
    // An explosion grew no crystal: the engine's model ends the cascade there
    // and keeps the crystal that exploded, while the game removes it and goes on.
    bool blankExplosion = false;
    // Which cells of the final board hold a crystal that fell in from above.
    std::array<bool, ksim::kCells> fromRefill{};
};

// Follows the steps of a move the game played.
CascadeFacts AnalyseCascade(const ksim::MoveResult& result);

enum class MismatchCause {
    kNone,
    kBlankExplosion,  // the cascade had an explosion that grew nothing (blankExplosion)
    kOther,
};

struct MoveCheck {
    CascadeFacts facts;
    int gamePoints = 0;
    int predictedPoints = 0;
    // The engine's board matches the game's: the same crystal on every cell
    // the engine knows, and a crystal from above on every cell it leaves unknown.
    bool boardAgrees = false;

    bool PointsAgree() const { return gamePoints == predictedPoints; }
    // Only a refill-free move can be held against the forecast.
    bool Mismatch() const { return !facts.refillInvolved && (!PointsAgree() || !boardAgrees); }
    // Why a mismatch happened.
    MismatchCause Cause() const;
};

// before: the board the move was played on; after: the board it left.
MoveCheck CheckMove(const ksim::Grid& before, Move move, const ksim::MoveResult& result,
                    const ksim::Grid& after);
