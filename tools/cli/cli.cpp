// Command dispatch of tallowin-cli.
#include "tools/cli/cli.h"

#include <ostream>

#include "tools/cli/cmd_engine.h"
#include "tools/cli/cmd_image.h"

namespace {

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct Command {
    const char* name;
    CommandFn run;
    const char* usage;
};

constexpr Command kCommands[] = {
    {"moves", CmdMoves, "moves TOKENS...                        legal moves as [[from,to],...]"},
    {"simulate", CmdSimulate,
     "simulate [--five-in-a-row] FROM TO TOKENS...  play one move until the board rests"},
    {"read", CmdRead,
     "read IMAGE.bmp [--complete-games] [--explain] [--picture OUT.png]  what the program sees"},
    {"checksum", CmdChecksum, "checksum IMAGE L T R B                 region checksum"},
    {"count", CmdCount, "count IMAGE R G B TOL L T R B          pixels near a colour"},
    {"find", CmdFind, "find IMAGE TEMPLATE L T R B TOL [PERCENT]  template search"},
    {"solve", CmdSolve,
     "solve [--five-in-a-row] TOKENS...      best two-move path and its value"},
};

void PrintUsage(std::ostream& err) {
    err << "usage: tallowin-cli COMMAND ARGS...\n";
    for (const Command& command : kCommands) {
        err << "  " << command.usage << "\n";
    }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "tallowin-cli: no command given (try --help)\n";
        return kCliBadInput;
    }
    if (args[0] == "--help" || args[0] == "help") {
        PrintUsage(err);
        return kCliOk;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name) {
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        }
    }
    err << "tallowin-cli: unknown command '" << args[0] << "'\n";
    return kCliBadInput;
}
