// Following a move's cascade in the game and comparing it with the engine's forecast.
#include "tools/arena/fidelity.h"

#include <algorithm>

#include "tools/arena/bridge.h"
#include "tools/arena/prediction.h"

namespace {

bool Alike(const ksim::Cell& a, const ksim::Cell& b) {
    return a.HasCrystal() && b.HasCrystal() && a.color == b.color && a.size == b.size;
}

// Whole rows and columns of one kind; on a board of five such a line is a run of five.
int FiveRuns(const ksim::Grid& grid) {
    int fives = 0;
    for (int line = 0; line < ksim::kSide; ++line) {
        bool row = true;
        bool col = true;
        for (int k = 1; k < ksim::kSide; ++k) {
            row = row && Alike(grid[line * ksim::kSide], grid[line * ksim::kSide + k]);
            col = col && Alike(grid[line], grid[k * ksim::kSide + line]);
        }
        fives += (row ? 1 : 0) + (col ? 1 : 0);
    }
    return fives;
}

void FollowFall(const ksim::Step& step, std::array<bool, ksim::kCells>& fromRefill) {
    std::array<bool, ksim::kCells> next{};
    for (int col = 0; col < ksim::kSide; ++col) {
        int write = ksim::kSide - 1;
        for (int row = ksim::kSide - 1; row >= 0; --row) {
            const int cell = row * ksim::kSide + col;
            if (step.before[cell].HasCrystal()) {
                next[write * ksim::kSide + col] = fromRefill[cell];
                --write;
            }
        }
        for (int row = write; row >= 0; --row) {
            next[row * ksim::kSide + col] = true;
        }
    }
    fromRefill = next;
}

bool BlockHoldsRefill(int centre, const std::array<bool, ksim::kCells>& fromRefill) {
    for (int cell = 0; cell < ksim::kCells; ++cell) {
        if (InBlock(centre, cell) && fromRefill[cell]) {
            return true;
        }
    }
    return false;
}

}  // namespace

CascadeFacts AnalyseCascade(const ksim::MoveResult& result) {
    CascadeFacts facts;
    std::array<bool, ksim::kCells>& fromRefill = facts.fromRefill;
    for (const ksim::Step& step : result.steps) {
        switch (step.kind) {
            case ksim::Step::kRotate:
                break;
            case ksim::Step::kMerge:
                facts.fives += FiveRuns(step.before);
                for (int c = 0; c < ksim::kCells; ++c) {
                    if ((step.vanished[c] || step.grown[c]) && fromRefill[c]) {
                        facts.refillInvolved = true;
                    }
                    if (step.vanished[c]) {
                        fromRefill[c] = false;
                    }
                }
                break;
            case ksim::Step::kExplode:
                facts.blankExplosion =
                    facts.blankExplosion ||
                    std::none_of(step.grown.begin(), step.grown.end(), [](bool g) { return g; });
                for (int c = 0; c < ksim::kCells; ++c) {
                    if (!step.vanished[c]) {
                        continue;
                    }
                    ++facts.explosions;
                    if (BlockHoldsRefill(c, fromRefill)) {
                        facts.refillInvolved = true;
                    }
                    fromRefill[c] = false;
                }
                break;
            case ksim::Step::kFall:
                FollowFall(step, fromRefill);
                break;
        }
    }
    return facts;
}

MismatchCause MoveCheck::Cause() const {
    if (!Mismatch()) {
        return MismatchCause::kNone;
    }
    return facts.blankExplosion ? MismatchCause::kBlankExplosion : MismatchCause::kOther;
}

MoveCheck CheckMove(const ksim::Grid& before, Move move, const ksim::MoveResult& result,
                    const ksim::Grid& after) {
    MoveCheck check;
    check.facts = AnalyseCascade(result);
    check.gamePoints = result.points;
    const Prediction forecast = PredictMove(ToEngineBoard(before), move);
    check.predictedPoints = forecast.points;

    const Board game = ToEngineBoard(after);
    check.boardAgrees = true;
    for (int c = 0; c < kCellCount; ++c) {
        const crystals& expected = forecast.board[c];
        const bool known = expected.HasCrystal() && !expected.refill;
        const bool agrees = known ? !check.facts.fromRefill[c] && expected.color == game[c].color &&
                                        expected.size == game[c].size
                                  : check.facts.fromRefill[c];
        if (!agrees) {
            check.boardAgrees = false;
        }
    }
    return check;
}
