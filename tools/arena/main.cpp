// Entry point of the arena: reads the options, plays, prints the table or the
// JSON document, and keeps a progress line on standard error.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/arena/arena.h"
#include "tools/arena/arena_args.h"
#include "tools/arena/report.h"

namespace {

constexpr int kBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ArenaOptions options;
    std::string error;
    if (!ParseArenaArgs(args, options, error)) {
        std::fprintf(stderr, "arena: %s\n%s", error.c_str(), kArenaUsage);
        return kBadArguments;
    }
    if (options.help) {
        std::fputs(kArenaUsage, stdout);
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    const ArenaResult result = RunArena(options.config, [&](int done, const ArenaResult&) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\rarena: game %d of %d, %.0f s", done, options.config.games, elapsed);
        std::fflush(stderr);
    });
    std::fputs("\n", stderr);
    if (!options.pointsFile.empty()) {
        std::FILE* file = std::fopen(options.pointsFile.c_str(), "w");
        if (file == nullptr) {
            std::fprintf(stderr, "arena: cannot write %s\n", options.pointsFile.c_str());
            return kBadArguments;
        }
        std::fputs(FormatPoints(result).c_str(), file);
        std::fclose(file);
    }
    const std::string report = options.json ? FormatJson(result) : FormatTable(result);
    std::fputs(report.c_str(), stdout);
    return 0;
}
