// The engine bench: the full two-move search on each bench position. Reports
// the time per search, simulated moves per second, and beside it a floor
// measured in the same run: the same number of board copies and line rotations
// without any cascade, the least any search of that position could cost.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/benchmark.h"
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

// Copies and rotations only, over the same two levels of moves.
void BM_CopyRotateFloor(benchmark::State& state) {
    const BenchPosition& position = kBenchPositions[state.range(0)];
    Board board;
    std::string error;
    ParseBoard(position.board, board, error);
    for (auto _ : state) {
        int sum = 0;
        for (const Move& first : LegalMoves(board)) {
            Board child = board;
            RotateLine(child, first.from, first.to);
            for (const Move& second : LegalMoves(child)) {
                Board grandchild = child;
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
BENCHMARK(BM_CopyRotateFloor)->Apply(AllPositions)->Unit(benchmark::kMicrosecond)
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
