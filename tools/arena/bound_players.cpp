// The bounds: searches on copies of the game, which draw the same crystals
// the game will draw.
#include "tools/arena/bound_players.h"

#include <algorithm>

#include "engine/deep_search.h"
#include "tools/arena/bridge.h"

namespace {

constexpr int kExhaustiveDepth = 3;

// The game's requests for the legal moves, in their order.
std::vector<ksim::MoveRequest> Requests(const std::vector<Move>& legal) {
    std::vector<ksim::MoveRequest> requests;
    for (const Move& move : legal) {
        ksim::MoveRequest request;
        if (JudgeEngineMove(move, request)) {
            requests.push_back(request);
        }
    }
    return requests;
}

// The most points over depth more moves of this game.
int BestPoints(const ksim::Game& game, const std::vector<ksim::MoveRequest>& requests,
               int depth) {
    int best = 0;
    for (const ksim::MoveRequest& request : requests) {
        ksim::Game next = game;
        int points = next.Play(request).points;
        if (depth > 1) {
            points += BestPoints(next, requests, depth - 1);
        }
        best = std::max(best, points);
    }
    return best;
}

// One sample: the game's own stream, from where the game stands.
class GameSamples final : public RefillSamples {
public:
    explicit GameSamples(const ksim::Game& game) : m_game(game), m_draws(game) {}

    int Count() const override { return 1; }
    void Begin(int /*sample*/) override { m_draws = GameDraws(m_game); }
    void Draw(int& color, int& size) override { m_draws.Draw(color, size); }

private:
    const ksim::Game& m_game;
    GameDraws m_draws;
};

}  // namespace

Move ExhaustiveBoundPlayer::Choose(const Turn& turn) {
    const std::vector<ksim::MoveRequest> requests = Requests(turn.legal);
    const int depth = std::min(kExhaustiveDepth, turn.movesLeft);
    Move best = turn.legal.front();
    int bestPoints = -1;
    for (const Move& move : turn.legal) {
        ksim::MoveRequest request;
        if (!JudgeEngineMove(move, request)) {
            continue;
        }
        ksim::Game next = turn.game;
        int points = next.Play(request).points;
        if (depth > 1) {
            points += BestPoints(next, requests, depth - 1);
        }
        if (points > bestPoints) {
            bestPoints = points;
            best = move;
        }
    }
    return best;
}

Move DeepBoundPlayer::Choose(const Turn& turn) {
    // One sample, the game's own, met as the game drops it in; every first
    // move is weighed on it.
    GameSamples samples(turn.game);
    DeepSearchShape shape = kDeepSearchShape;
    shape.dropInAsTheGame = true;
    const SearchResult result = DeepSearch(shape, &samples).Run(
        ToEngineBoard(turn.grid), false, std::chrono::steady_clock::time_point::max());
    if (result.path.size() < 2) {
        return Move{-1, -1};
    }
    return Move{result.path[0], result.path[1]};
}
