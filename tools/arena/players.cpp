// The random, greedy and engine players, and the table of every player.
#include "tools/arena/players.h"

#include "engine/deep_search.h"
#include "engine/search.h"
#include "tools/arena/bridge.h"
#include "tools/arena/lookahead_player.h"
#include "tools/arena/prediction.h"

Move RandomPlayer::Choose(const ksim::Grid& /*grid*/, int /*movesLeft*/,
                          const std::vector<Move>& legal) {
    return legal[m_rng.Below(static_cast<int>(legal.size()))];
}

Move GreedyPlayer::Choose(const ksim::Grid& grid, int /*movesLeft*/,
                          const std::vector<Move>& legal) {
    const Board board = ToEngineBoard(grid);
    Move best = legal.front();
    int bestPoints = -1;
    for (const Move& move : legal) {
        const int points = PredictMove(board, move).points;
        if (points > bestPoints) {
            bestPoints = points;
            best = move;
        }
    }
    return best;
}

Move EnginePlayer::Choose(const ksim::Grid& grid, int /*movesLeft*/,
                          const std::vector<Move>& /*legal*/) {
    // On the calling thread: the search has no randomness, so the arena stays
    // deterministic, and the worker thread would only add a hand-over.
    const SearchResult result = SearchBestPath(ToEngineBoard(grid), m_bFiveInARow);
    if (result.path.size() < 2) {
        return Move{-1, -1};
    }
    return Move{result.path[0], result.path[1]};
}

Move DeepPlayer::Choose(const ksim::Grid& grid, int /*movesLeft*/,
                        const std::vector<Move>& /*legal*/) {
    // On the calling thread, as the engine player, and to its end: the
    // program's deadline only cuts on a busy machine, and a cut there would
    // make the same seed play other games.
    const SearchResult result = DeepSearchBestPath(ToEngineBoard(grid), false,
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
    return nullptr;
}
