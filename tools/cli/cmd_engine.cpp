// Engine commands of tallowin-cli: the legal moves of a board, and one move
// played until the board rests.
#include "tools/cli/cmd_engine.h"

#include <ostream>

#include "engine/engine.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/simulate.h"
#include "tools/cli/cli_args.h"
#include "tools/common/option_table.h"

namespace {

int Fail(std::ostream& err, const std::string& message) {
    err << "tallowin-cli: " << message << "\n";
    return kCliBadInput;
}

// What a command was given: its flag, and the rest in order.
struct EngineArgs {
    bool fiveInARow = false;
    std::vector<std::string> operands;
};

constexpr OptionRow<EngineArgs> kFiveInARow[] = {
    {"--five-in-a-row", false, SetFlag<&EngineArgs::fiveInARow>},
};

}  // namespace

int CmdMoves(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    EngineArgs given;
    std::string error;
    if (!ParseOptions<EngineArgs>({}, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    Board board;
    if (!ParseBoardArgs(given.operands, 0, board, error)) {
        return Fail(err, error);
    }
    out << "[";
    bool first = true;
    for (const Move& move : LegalMoves(board)) {
        out << (first ? "" : ",") << "[" << move.from << "," << move.to << "]";
        first = false;
    }
    out << "]\n";
    return kCliOk;
}

int CmdSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    EngineArgs given;
    std::string error;
    if (!ParseOptionTable(kFiveInARow, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    if (given.operands.size() < 2) {
        return Fail(err, "simulate needs FROM TO and 25 cell tokens");
    }
    Move move{};
    if (!ReadNumber(given.operands[0], move.from) || !ReadNumber(given.operands[1], move.to)) {
        return Fail(err, "FROM and TO must be cell numbers 0 to 24");
    }
    if (!IsOnBoard(move.from) || !IsOnBoard(move.to)) {
        return Fail(err, "FROM and TO must be cell numbers 0 to 24");
    }
    Board board;
    if (!ParseBoardArgs(given.operands, 2, board, error)) {
        return Fail(err, error);
    }
    if (!IsLegalMove(board, move)) {
        return Fail(err, "move " + std::to_string(move.from) + " -> " + std::to_string(move.to) +
                             " is not a legal move on this board");
    }
    RotateLine(board, move.from, move.to);
    const int points = ResolveMove(board, move, given.fiveInARow);
    out << "{\"points\": " << points << ", \"board\": \"" << FormatBoard(board) << "\"}\n";
    return kCliOk;
}

int CmdSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    EngineArgs given;
    std::string error;
    if (!ParseOptionTable(kFiveInARow, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    Board board;
    if (!ParseBoardArgs(given.operands, 0, board, error)) {
        return Fail(err, error);
    }
    // The same search the worker runs, on this thread.
    const SearchResult result = SearchBestPath(board, given.fiveInARow);
    const MovePath& path = result.path;
    out << "{\"path\": [";
    for (int i = 0; i < path.size(); ++i) {
        out << (i == 0 ? "" : ", ") << path[i];
    }
    out << "], \"score\": ";
    if (path.empty()) {
        out << "null";
    } else {
        out << result.score;
    }
    out << "}\n";
    return kCliOk;
}
