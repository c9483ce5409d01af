// Argument helpers of tallowin-cli.
#include "tools/cli/cli_args.h"

#include <sstream>

#include "engine/notation.h"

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
