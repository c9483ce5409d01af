// Argument helpers of tallowin-cli.
#include "tools/cli/cli_args.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/notation.h"

CliArgs SplitArgs(const std::vector<std::string>& args) {
    CliArgs split;
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) == 0) {
            split.options.push_back(arg);
        } else {
            split.positional.push_back(arg);
        }
    }
    return split;
}

std::vector<std::string> JoinOptionValues(const std::vector<std::string>& args,
                                          const std::vector<std::string>& names) {
    std::vector<std::string> joined;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool takesValue = std::find(names.begin(), names.end(), args[i]) != names.end();
        if (takesValue && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            joined.push_back(args[i] + "=" + args[i + 1]);
            ++i;
        } else {
            joined.push_back(args[i]);
        }
    }
    return joined;
}

bool TakeFlag(std::vector<std::string>& options, const std::string& name) {
    auto it = std::find(options.begin(), options.end(), name);
    if (it == options.end()) {
        return false;
    }
    options.erase(it);
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseBoardArgs(const std::vector<std::string>& args, size_t first, Board& board,
                    std::string& error) {
    std::vector<std::string> tokens;
    for (size_t i = first; i < args.size(); ++i) {
        std::istringstream words(args[i]);
        std::string token;
        while (words >> token) {
            tokens.push_back(token);
        }
    }
    return ParseBoard(tokens, board, error);
}
