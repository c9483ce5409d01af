// The random, greedy and engine players, and the table of every player.
#include "tools/arena/players.h"

#include <cstdio>
#include <cstdlib>

#include "engine/deep_search.h"
#include "engine/search.h"
#include "tools/arena/bound_players.h"
#include "tools/arena/bridge.h"
#include "tools/arena/lookahead_player.h"
#include "tools/arena/prediction.h"

Move RandomPlayer::Choose(const Turn& turn) {
    return turn.legal[m_rng.Below(static_cast<int>(turn.legal.size()))];
}

Move GreedyPlayer::Choose(const Turn& turn) {
    const Board board = ToEngineBoard(turn.grid);
    Move best = turn.legal.front();
    int bestPoints = -1;
    for (const Move& move : turn.legal) {
        const int points = PredictMove(board, move).points;
        if (points > bestPoints) {
            bestPoints = points;
            best = move;
        }
    }
    return best;
}

Move EnginePlayer::Choose(const Turn& turn) {
    // On the calling thread: the search has no randomness, so the arena stays
    // deterministic, and the worker thread would only add a hand-over.
    const SearchResult result = SearchBestPath(ToEngineBoard(turn.grid), m_bFiveInARow);
    if (result.path.size() < 2) {
        return Move{-1, -1};
    }
    return Move{result.path[0], result.path[1]};
}

Move DeepPlayer::Choose(const Turn& turn) {
    static bool shaped = [] {
        if (const char* text = std::getenv("DEEP_SHAPE")) {
            int c = 0, d = 0;
            std::sscanf(text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &g_deepShape.beam, &g_deepShape.samples, &c, &d,
                        &g_deepShape.valuation, &g_deepShape.depth, &g_deepShape.top, &g_deepShape.rho, &g_deepShape.bonus, &g_deepShape.crn,
                        &g_deepShape.lambda, &g_deepShape.phiMedium, &g_deepShape.phiLarge, &g_deepShape.phiHole, &g_deepShape.keep);
            g_deepShape.cascadeRefills = c != 0;
            g_deepShape.secondRefills = d != 0;
        }
        std::fprintf(stderr, "shape %d,%d,%d,%d,%d,%d,%d,%d\n", g_deepShape.beam, g_deepShape.samples,
                     g_deepShape.cascadeRefills, g_deepShape.secondRefills, g_deepShape.valuation,
                     g_deepShape.depth, g_deepShape.top, g_deepShape.rho);
        return true;
    }();
    (void)shaped;
    // On the calling thread, as the engine player, and to its end: the
    // program's deadline only cuts on a busy machine, and a cut there would
    // make the same seed play other games.
    const SearchResult result = DeepSearchBestPath(ToEngineBoard(turn.grid), false,
                                                   std::chrono::steady_clock::time_point::max());
    if (result.path.size() < 2) {
        return Move{-1, -1};
    }
    return Move{result.path[0], result.path[1]};
}

const std::vector<PlayerKind>& PlayerKinds() {
    static const std::vector<PlayerKind> kinds = {
        {"random", "a uniformly chosen legal move"},
        {"greedy", "the most points in one move, by the engine's simulation"},
        {"engine", "the engine's two-move search, five in a row off"},
        {"engine-five", "the engine's two-move search, five in a row on"},
        {"lookahead",
         "experimental: points of the move plus the best next move, averaged over "
         "sampled refills"},
        {"deep", "the deeper search: three moves on the best first moves, over sampled refills"},
        {"bound-deep", "a bound: the deeper search knowing the refills of its first move",
         true},
        {"bound-3", "a bound: the most points over the next three moves, knowing the refills",
         true},
    };
    return kinds;
}

bool IsPlayerName(const std::string& name) {
    for (const PlayerKind& kind : PlayerKinds()) {
        if (name == kind.name) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Player> MakePlayer(const std::string& name) {
    if (name == "random") {
        return std::make_unique<RandomPlayer>();
    }
    if (name == "greedy") {
        return std::make_unique<GreedyPlayer>();
    }
    if (name == "engine") {
        return std::make_unique<EnginePlayer>(false);
    }
    if (name == "engine-five") {
        return std::make_unique<EnginePlayer>(true);
    }
    if (name == "lookahead") {
        return std::make_unique<LookaheadPlayer>(kLookaheadSamples);
    }
    if (name == "deep") {
        return std::make_unique<DeepPlayer>();
    }
    if (name == "bound-deep") {
        return std::make_unique<DeepBoundPlayer>();
    }
    if (name == "bound-3") {
        return std::make_unique<ExhaustiveBoundPlayer>();
    }
    return nullptr;
}
