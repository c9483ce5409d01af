// The bench positions and the signature over their search results.
#include "engine/benchmark.h"

#include "engine/engine.h"
#include "engine/notation.h"

const BenchPosition kBenchPositions[] = {
    {"opening",
     "G1 B2 G2 B2 Y2  B2 Y2 B1 G2 G1  G1 B1 Y1 Y1 Y2  B1 G2 G1 Y1 G2  B2 Y1 B1 Y1 Y2", false},
    {"mixed sizes",
     "B1 G1 B2 Y3 Y2  B3 Y1 G1 G2 B1  B1 B1 G1 G2 G2  Y2 B3 B1 Y2 Y1  B1 Y2 Y1 Y2 G1", false},
    {"large crystals",
     "B2 Y2 Y1 G1 Y1  Y2 B2 G2 Y1 G1  B2 B1 G3 B1 G2  Y1 G2 Y1 G1 Y1  G2 G1 B1 B3 B2", false},
    {"many small greens",
     "Y1 Y2 B2 Y2 G1  Y1 B2 B1 Y2 G2  B1 Y1 G1 G1 G1  G1 Y2 G1 Y1 Y1  G1 Y1 G1 B1 B1", false},
    {"many small greens, five in a row",
     "Y1 Y2 B2 Y2 G1  Y1 B2 B1 Y2 G2  B1 Y1 G1 G1 G1  G1 Y2 G1 Y1 Y1  G1 Y1 G1 B1 B1", true},
    {"late game",
     "B1 B1 Y1 B3 G2  G1 B1 B2 G1 B1  B2 G1 G1 Y1 G1  G1 Y1 Y1 G1 Y1  B2 Y2 G1 G2 B1", false},
    {"blue and green",
     "B2 B1 G1 G1 B1  B1 B2 B2 B1 Y1  B1 G2 G3 G1 G2  B2 B2 B1 B2 Y3  G1 G1 Y1 G1 G1", true},
    // Nine kinds laid out so that no move ever forms a run: 40 moves at both levels.
    {"worst case: forty by forty",
     "G1 Y1 B1 G2 Y2  G2 Y2 B2 G3 Y3  G3 Y3 B3 G1 Y1  G1 Y1 B1 G2 Y2  G2 Y2 B2 G3 Y3", false},
    {"unread cells",
     "G1 .0 Y1 Y1 B2  .0 B1 Y1 G2 G0  Y1 Y1 .0 Y1 B1  G1 B0 Y2 .0 G1  B1 G1 Y1 B2 .0", false},
};
const int kBenchPositionCount = static_cast<int>(sizeof(kBenchPositions) / sizeof(kBenchPositions[0]));

BenchResult RunBenchPosition(const BenchPosition& position) {
    Board board;
    std::string error;
    BenchResult result;
    if (!ParseBoard(position.board, board, error)) {
        return result;
    }
    const SearchResult found = SearchBestPath(board, position.fiveInARow);
    result.path = found.path;
    result.score = found.score;
    result.simulations = found.simulations;
    return result;
}

std::uint32_t BenchSignature() {
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](long long value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<std::uint32_t>((value >> (8 * i)) & 0xFF);
            hash *= 16777619u;
        }
    };
    for (int i = 0; i < kBenchPositionCount; ++i) {
        BenchResult r = RunBenchPosition(kBenchPositions[i]);
        mix(r.path.size());
        for (int k = 0; k < r.path.size(); ++k) {
            mix(r.path[k]);
        }
        mix(r.score);
        mix(r.simulations);
    }
    return hash;
}
