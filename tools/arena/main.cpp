// Entry point of the arena: reads the options, plays, prints the table or the
// JSON document, and keeps a progress line on standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    if (const char* dump = std::getenv("ARENA_POINTS")) {  // EXPERIMENT
        FILE* f = std::fopen(dump, "w");
        for (const PlayerRecord& r : result.players) {
            std::fprintf(f, "%s", r.name.c_str());
            for (int p : r.points) std::fprintf(f, " %d", p);
            std::fprintf(f, "\n");
            std::fprintf(f, "%s-ms", r.name.c_str());
            for (float ms : r.moveCpuMs) std::fprintf(f, " %.3f", ms);
            std::fprintf(f, "\n");
        }
        std::fclose(f);
    }
    const std::string report = options.json ? FormatJson(result) : FormatTable(result);
    std::fputs(report.c_str(), stdout);
    return 0;
}
