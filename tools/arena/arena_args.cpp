// Reading the arena's options.
#include "tools/arena/arena_args.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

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

bool Games(const std::string& name, const std::string& value, ArenaOptions& options,
           std::string& error) {
    return ParseCount(name, value, kMaxGames, options.config.games, error);
}

bool Moves(const std::string& name, const std::string& value, ArenaOptions& options,
           std::string& error) {
    return ParseCount(name, value, kMaxGameMoves, options.config.moves, error);
}

bool Seed(const std::string&, const std::string& value, ArenaOptions& options,
          std::string& error) {
    if (!ParseNumber(value, options.config.seed)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + value + "'";
        return false;
    }
    return true;
}

bool Players(const std::string&, const std::string& value, ArenaOptions& options,
             std::string& error) {
    return ParsePlayers(value, options.config.players, error);
}

bool Json(const std::string&, const std::string&, ArenaOptions& options, std::string&) {
    options.json = true;
    return true;
}

bool Points(const std::string&, const std::string& value, ArenaOptions& options,
            std::string&) {
    options.pointsFile = value;
    return true;
}

bool Help(const std::string&, const std::string&, ArenaOptions& options, std::string&) {
    options.help = true;
    return true;
}

struct ArenaOption {
    const char* name;
    bool takesValue;
    bool (*apply)(const std::string& name, const std::string& value, ArenaOptions& options,
                  std::string& error);
};

constexpr ArenaOption kOptions[] = {
    {"--json", false, Json},
    {"--help", false, Help},
    {"-h", false, Help},
    {"--games", true, Games},
    {"--seed", true, Seed},
    {"--players", true, Players},
    {"--moves", true, Moves},
    {"--points", true, Points},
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&](const ArenaOption& o) { return arg == o.name; });
        if (row == std::end(kOptions)) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (row->takesValue && i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        static const std::string kNoValue;
        const std::string& value = row->takesValue ? args[++i] : kNoValue;
        if (!row->apply(arg, value, options, error)) {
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
