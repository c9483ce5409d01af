// The players of the arena: each picks one of the game's legal moves on the
// board the game shows. A player gets a seed of its own at the start of every
// game, so that a run is the same whatever else it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/deep_search.h"
#include "engine/movegen.h"
#include "sim/rules.h"

// What a player is shown when it chooses a move.
struct Turn {
    const ksim::Grid& grid;          // the board the game shows
    int movesLeft;                   // this one included
    const std::vector<Move>& legal;  // the game's moves, never empty
    // The game itself, its random stream included: only the bounds read it,
    // no legal player may.
    const ksim::Game& game;
};

class Player {
public:
    virtual ~Player() = default;

    virtual void NewGame(uint64_t /*seed*/) {}
    virtual Move Choose(const Turn& turn) = 0;
};

// A uniformly chosen legal move.
class RandomPlayer : public Player {
public:
    void NewGame(uint64_t seed) override { m_rng = ksim::Rng(seed); }
    Move Choose(const Turn& turn) override;

private:
    ksim::Rng m_rng;
};

// The move worth the most points on its own, by the engine's simulation; the
// first in move order on a tie.
class GreedyPlayer : public Player {
public:
    Move Choose(const Turn& turn) override;
};

// The program's own choice: the first move of the engine's two-move search.
class EnginePlayer : public Player {
public:
    explicit EnginePlayer(bool fiveInARow) : m_bFiveInARow(fiveInARow) {}
    Move Choose(const Turn& turn) override;

private:
    bool m_bFiveInARow;
};

// The deeper search's choice: the first move of DeepSearchBestPath, five in a
// row off, searched to its end (no deadline).
class DeepPlayer : public Player {
public:
    explicit DeepPlayer(const DeepSearchShape& shape) : m_shape(shape) {}
    Move Choose(const Turn& turn) override;

private:
    DeepSearchShape m_shape;
};

struct PlayerKind {
    const char* name;
    const char* what;
    // Reads the game's random stream: a bound, not a legal player, and named
    // only on request (bound_players.h).
    bool bound = false;
};

// Every player the arena knows, in the order of its table.
const std::vector<PlayerKind>& PlayerKinds();
bool IsPlayerName(const std::string& name);
// Null for a name not in PlayerKinds.
std::unique_ptr<Player> MakePlayer(const std::string& name);
