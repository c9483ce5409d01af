// The arena's loop: every game for every player, move by move through the
// game's own rules.
#include "tools/arena/arena.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "tools/arena/bridge.h"
#include "tools/arena/fidelity.h"
#include "tools/arena/players.h"

namespace {

// splitmix64: spreads (seed, game) over the generator's seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Players draw from a stream of their own, apart from the game's crystals; it
// is the same for every player, so no player's draws depend on the others.
constexpr uint64_t kPlayerStream = 0x5EED0F9A4E5ull;

void PlayGame(Player& player, uint64_t gameSeed, int moveLimit, const std::vector<Move>& legal,
              PlayerRecord& record) {
    ksim::Game game(gameSeed, moveLimit);
    player.NewGame(Mix(gameSeed ^ kPlayerStream));
    while (!game.Over()) {
        const ksim::Grid before = game.Board();
        const int movesLeft = game.MoveLimit() - game.MovesMade();
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        const Move move = player.Choose(Turn{before, movesLeft, legal, game});
        const auto end = std::chrono::steady_clock::now();
        const std::clock_t cpuEnd = std::clock();
        const double seconds = std::chrono::duration<double>(end - start).count();
        record.thinkSeconds += seconds;
        record.moveMs.push_back(static_cast<float>(seconds * 1000));
        record.moveCpuMs.push_back(
            static_cast<float>(static_cast<double>(cpuEnd - cpuStart) * 1000 / CLOCKS_PER_SEC));
        ksim::MoveRequest request;
        if (!JudgeEngineMove(move, request)) {
            ++record.refusedMoves;
            break;
        }
        const ksim::MoveResult result = game.Play(request);
        ++record.moves;
        const MoveCheck check = CheckMove(before, move, result, game.Board());
        record.fives += check.facts.fives;
        if (!check.facts.refillInvolved) {
            ++record.refillFreeMoves;
            record.pointsDiffer += check.PointsAgree() ? 0 : 1;
            record.boardDiffers += check.boardAgrees ? 0 : 1;
        }
        switch (check.Cause()) {
            case MismatchCause::kNone:
                break;
            case MismatchCause::kBlankExplosion:
                ++record.mismatches;
                ++record.blankExplosionMismatches;
                break;
            case MismatchCause::kOther:
                ++record.mismatches;
                ++record.otherMismatches;
                break;
        }
    }
    record.points.push_back(game.Points());
}

}  // namespace

ArenaResult RunArena(const ArenaConfig& config, const ArenaProgress& progress) {
    ArenaResult result;
    result.config = config;
    std::vector<std::unique_ptr<Player>> players;
    for (const std::string& name : config.players) {
        players.push_back(MakePlayer(name));
        if (!players.back()) {
            result.players.clear();
            return result;
        }
        PlayerRecord record;
        record.name = name;
        result.players.push_back(record);
    }
    const std::vector<Move> legal = GameLegalMoves();
    for (int g = 0; g < config.games; ++g) {
        const uint64_t gameSeed = Mix(config.seed ^ Mix(static_cast<uint64_t>(g)));
        for (size_t p = 0; p < players.size(); ++p) {
            PlayGame(*players[p], gameSeed, config.moves, legal, result.players[p]);
        }
        if (progress) {
            progress(g + 1, result);
        }
    }
    return result;
}
