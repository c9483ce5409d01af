// The random, greedy and engine players, and the table of every player.
#include "tools/arena/players.h"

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
    // On the calling thread, as the engine player, and to its end: the
    // program's deadline only cuts on a busy machine, and a cut there would
    // make the same seed play other games.
    const SearchResult result = DeepSearch(m_shape).Run(
        ToEngineBoard(turn.grid), false, std::chrono::steady_clock::time_point::max());
    if (result.path.size() < 2) {
        return Move{-1, -1};
    }
    return Move{result.path[0], result.path[1]};
}

namespace {

// "deep:samples=4:finalists=12": the deeper search in another shape, to
// measure it against the program's (the commas separate players).
constexpr char kShapedDeep[] = "deep:";

bool ParseDeepShape(const std::string& text, DeepSearchShape& shape) {
    shape = kDeepSearchShape;
    struct Field {
        const char* key;
        int DeepSearchShape::*value;
    };
    static const Field kFields[] = {
        {"samples", &DeepSearchShape::samples},
        {"finalists", &DeepSearchShape::finalists},
        {"medium", &DeepSearchShape::mediumValue},
        {"large", &DeepSearchShape::largeValue},
        {"refill", &DeepSearchShape::refillValue},
        {"stored", &DeepSearchShape::storedPercent},
    };
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(':', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            return false;
        }
        const std::string key = item.substr(0, equals);
        char* rest = nullptr;
        const long number = std::strtol(item.c_str() + equals + 1, &rest, 10);
        if (rest == item.c_str() + equals + 1 || *rest != '\0') {
            return false;
        }
        bool known = false;
        for (const Field& field : kFields) {
            if (key == field.key) {
                shape.*field.value = static_cast<int>(number);
                known = true;
            }
        }
        if (key == "screened" || key == "dropin") {
            (key == "screened" ? shape.screened : shape.dropInAsTheGame) = number != 0;
            known = true;
        }
        if (!known) {
            return false;
        }
    }
    return shape.samples >= 1 && shape.finalists >= 1;
}

bool IsShapedDeep(const std::string& name, DeepSearchShape& shape) {
    return name.rfind(kShapedDeep, 0) == 0 &&
           ParseDeepShape(name.substr(sizeof kShapedDeep - 1), shape);
}

}  // namespace

const std::vector<PlayerKind>& PlayerKinds() {
    static const std::vector<PlayerKind> kinds = {
        {"random", "a uniformly chosen legal move"},
        {"greedy", "the most points in one move, by the engine's simulation"},
        {"engine", "the engine's two-move search, five in a row off"},
        {"engine-five", "the engine's two-move search, five in a row on"},
        {"lookahead",
         "experimental: points of the move plus the best next move, averaged over "
         "sampled refills"},
        {"deep",
         "the deeper search: three moves and the board they leave, on the best first moves, "
         "over sampled refills (deep:key=value:... another shape: samples, finalists, "
         "screened, medium, large, refill, stored)"},
        {"bound-deep", "a bound: the deeper search knowing the refills of its first move",
         true},
        {"bound-3", "a bound: the most points over the next three moves, knowing the refills",
         true},
    };
    return kinds;
}

bool IsPlayerName(const std::string& name) {
    DeepSearchShape shape;
    if (IsShapedDeep(name, shape)) {
        return true;
    }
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
        return std::make_unique<DeepPlayer>(kDeepSearchShape);
    }
    if (DeepSearchShape shape; IsShapedDeep(name, shape)) {
        return std::make_unique<DeepPlayer>(shape);
    }
    if (name == "bound-deep") {
        return std::make_unique<DeepBoundPlayer>();
    }
    if (name == "bound-3") {
        return std::make_unique<ExhaustiveBoundPlayer>();
    }
    return nullptr;
}
