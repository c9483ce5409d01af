// Reading the arena's options.
#include "tools/arena/arena_args.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "tools/arena/players.h"

namespace {

constexpr int kMaxGames = 10000000;
constexpr int kMaxGameMoves = 100000;

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseCount(const std::string& option, const std::string& text, int max, int& value,
                std::string& error) {
    if (!ParseNumber(text, value) || value < 1 || value > max) {
        error = option + " needs a whole number from 1 to " + std::to_string(max) + ", got '" +
                text + "'";
        return false;
    }
    return true;
}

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

}  // namespace

bool ParseArenaArgs(const std::vector<std::string>& args, ArenaOptions& options,
                    std::string& error) {
    options = ArenaOptions{};
    for (const PlayerKind& kind : PlayerKinds()) {
        options.config.players.push_back(kind.name);
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue =
            arg == "--games" || arg == "--seed" || arg == "--players" || arg == "--moves";
        if (!takesValue) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--games") {
            if (!ParseCount(arg, value, kMaxGames, options.config.games, error)) {
                return false;
            }
        } else if (arg == "--moves") {
            if (!ParseCount(arg, value, kMaxGameMoves, options.config.moves, error)) {
                return false;
            }
        } else if (arg == "--seed") {
            if (!ParseNumber(value, options.config.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got '" +
                        value + "'";
                return false;
            }
        } else if (!ParsePlayers(value, options.config.players, error)) {
            return false;
        }
    }
    const auto& players = options.config.players;
    if (std::find(players.begin(), players.end(), "engine") == players.end()) {
        error = "--players must include engine: the other players are compared with it";
        return false;
    }
    return true;
}
