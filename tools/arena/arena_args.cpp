// Reading the arena's options.
#include "tools/arena/arena_args.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tools/arena/players.h"
#include "tools/common/option_table.h"

namespace {

constexpr int kMaxGames = 10000000;
constexpr int kMaxGameMoves = 100000;

bool ParsePlayers(const std::string& text, std::vector<std::string>& players, std::string& error) {
    players.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string name =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!IsPlayerName(name)) {
            error = "--players: unknown player '" + name + "'";
            return false;
        }
        if (std::find(players.begin(), players.end(), name) != players.end()) {
            error = "--players: '" + name + "' is named twice";
            return false;
        }
        players.push_back(name);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return true;
}

bool Games(const std::string& name, const std::string& value, ArenaOptions& options,
           std::string& error) {
    return ParseWholeNumber(name, value, 1, kMaxGames, options.config.games, error);
}

bool Moves(const std::string& name, const std::string& value, ArenaOptions& options,
           std::string& error) {
    return ParseWholeNumber(name, value, 1, kMaxGameMoves, options.config.moves, error);
}

bool Seed(const std::string& name, const std::string& value, ArenaOptions& options,
          std::string& error) {
    return ParseWholeNumber(name, value, uint64_t{0}, std::numeric_limits<uint64_t>::max(),
                            options.config.seed, error);
}

bool Players(const std::string&, const std::string& value, ArenaOptions& options,
             std::string& error) {
    return ParsePlayers(value, options.config.players, error);
}

constexpr OptionRow<ArenaOptions> kOptions[] = {
    {"--json", false, SetFlag<&ArenaOptions::json>},
    {"--help", false, SetFlag<&ArenaOptions::help>},
    {"-h", false, SetFlag<&ArenaOptions::help>},
    {"--games", true, Games},
    {"--seed", true, Seed},
    {"--players", true, Players},
    {"--moves", true, Moves},
    {"--points", true, SetText<&ArenaOptions::pointsFile>},
};

}  // namespace

bool ParseArenaArgs(const std::vector<std::string>& args, ArenaOptions& options,
                    std::string& error) {
    options = ArenaOptions{};
    for (const PlayerKind& kind : PlayerKinds()) {
        if (!kind.bound) {
            options.config.players.push_back(kind.name);
        }
    }
    if (!ParseOptionTable(kOptions, args, options, error)) {
        return false;
    }
    const auto& players = options.config.players;
    if (std::find(players.begin(), players.end(), "engine") == players.end()) {
        error = "--players must include engine: the other players are compared with it";
        return false;
    }
    return true;
}
