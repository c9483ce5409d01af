// The engine bench: the full two-move search and the deeper search (to its
// end) on each bench position. Reports the time per search, simulated moves
// per second, and beside them floors measured in the same run: board copies
// and line rotations over two levels of moves without any cascade, on the
// board each search simulates on (the two-move search's Board, the deeper
// search's CompactBoard), the least a node of that search could cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <type_traits>

#include <chrono>

#include "engine/benchmark.h"
#include "engine/deep_search.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/simulate.h"

namespace {

constexpr double kControllerPollMs = 20.0;

void BM_Search(benchmark::State& state) {
    const BenchPosition& position = kBenchPositions[state.range(0)];
    long long simulations = 0;
    for (auto _ : state) {
        BenchResult r = RunBenchPosition(position);
        benchmark::DoNotOptimize(r.score);
        simulations += r.simulations;
    }
    state.SetLabel(position.name);
    state.counters["sims/s"] =
        benchmark::Counter(static_cast<double>(simulations), benchmark::Counter::kIsRate);
    state.counters["sims"] = static_cast<double>(simulations) / state.iterations();
}

void BM_DeepSearch(benchmark::State& state) {
    const BenchPosition& position = kBenchPositions[state.range(0)];
    Board board;
    std::string error;
    ParseBoard(position.board, board, error);
    long long simulations = 0;
    for (auto _ : state) {
        const SearchResult r = DeepSearchBestPath(board, position.fiveInARow,
                                                  std::chrono::steady_clock::time_point::max());
        benchmark::DoNotOptimize(r.score);
        simulations += r.simulations;
    }
    state.SetLabel(position.name);
    state.counters["sims/s"] =
        benchmark::Counter(static_cast<double>(simulations), benchmark::Counter::kIsRate);
    state.counters["sims"] = static_cast<double>(simulations) / state.iterations();
}

// Copies and rotations only, over the same two levels of moves, on either
// kind of board.
template <typename B>
void BM_CopyRotateFloor(benchmark::State& state) {
    const BenchPosition& position = kBenchPositions[state.range(0)];
    Board parsed;
    std::string error;
    ParseBoard(position.board, parsed, error);
    B board;
    if constexpr (std::is_same_v<B, Board>) {
        board = parsed;
    } else {
        board = ToCompactBoard(parsed);
    }
    for (auto _ : state) {
        int sum = 0;
        for (const Move& first : LegalMoves(board)) {
            B child = board;
            RotateLine(child, first.from, first.to);
            for (const Move& second : LegalMoves(child)) {
                B grandchild = child;
                RotateLine(grandchild, second.from, second.to);
                sum += grandchild[second.to].color;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(position.name);
}

void AllPositions(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < kBenchPositionCount; ++i) {
        b->Arg(i);
    }
}

BENCHMARK(BM_Search)->Apply(AllPositions)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyRotateFloor<Board>)->Apply(AllPositions)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeepSearch)->Apply(AllPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyRotateFloor<CompactBoard>)->Apply(AllPositions)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("engine signature: 0x%08X (controller poll period %.0f ms)\n", BenchSignature(),
                kControllerPollMs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
