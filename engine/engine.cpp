// FindMoves and the worker thread. The order of FindMoves' steps matters: the
// change test and the options flag come before the element answer, so a
// visible element still consumes the flag, and the element answer pre-empts
// any search.
#include "engine/engine.h"

#include <chrono>
#include <thread>

#include "state/board_text.h"
#include "engine/live_board.h"
#include "engine/search_thread.h"
#include "state/program_settings.h"

CellList g_curBoard;
CellList g_lastBoard;
std::string g_curText;
std::string g_lastText;
std::atomic<bool> g_bEngineThinking{false};

namespace {

// The setting as it was when the running search started; written before the
// worker exists, read only by the worker.
bool s_bSearchFiveInARow = false;

SearchThreadStarter s_startThread = StartSearchThread;

// The cells differ for the engine when their count, or any cell's place,
// colour or size differs. Simulation flags never reach the live board.
bool BoardsDiffer(const CellList& a, const CellList& b) {
    if (a.size() != b.size()) {
        return true;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].posX != b[i].posX || a[i].posY != b[i].posY || a[i].color != b[i].color ||
            a[i].size != b[i].size) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SetSearchThreadStarter(SearchThreadStarter starter) {
    s_startThread = starter != nullptr ? starter : StartSearchThread;
}

Engine::Engine() {
    ResetMovePoints();
}

MoveCodes Engine::FindMoves(const std::string& text) {
    MoveCodes result;
    if (text.size() < static_cast<size_t>(kClickableElements)) {
        return result;
    }

    // 1. Refresh the copies unless a search is using them.
    const bool thinking = g_bEngineThinking.load(std::memory_order_acquire);
    if (!thinking) {
        g_curBoard = g_board;
        g_curText = text;
    }

    // 2. Did anything change since the last search started?
    bool changed = g_lastText != g_curText || BoardsDiffer(g_curBoard, g_lastBoard);
    if (g_bOptionsChanged) {
        // Consumed even when a running search means none can start now.
        g_bOptionsChanged = false;
        changed = true;
    }

    // 3. A visible element is answered at once, and no search starts for it.
    for (int position = 0; position < kClickableElements; ++position) {
        if (text[position] == kElementShown) {
            g_lastText.clear();
            ResetMovePoints();
            result.push_back(position);
            return result;
        }
    }

    // 4. Start a search on the new position.
    if (!thinking && changed) {
        g_lastText = g_curText;
        g_lastBoard = g_curBoard;
        ResetMovePoints();
        s_bSearchFiveInARow = g_settings.m_bFiveInARow;
        g_bEngineThinking.store(true, std::memory_order_relaxed);
        if (!s_startThread(this)) {
            // The points stay reset; no new attempt until something changes.
            g_bEngineThinking.store(false, std::memory_order_relaxed);
        }
    }

    // 5. The stored move, if the last finished search found one.
    if (IsMoveStored()) {
        result.push_back(kCodeDragMove);
    }
    return result;
}

MovePoint Engine::Think() {
    Board board;
    MovePath path;
    if (ToBoard(g_curBoard, board)) {
        path = SearchBestPath(board, s_bSearchFiveInARow).path;
    }
    if (path.size() < 2) {
        return MovePoint{};
    }
    // Only the first move of the path is played; the cells' coordinates are
    // those of the board the search started on.
    const crystals& to = g_curBoard[path[1]];
    const crystals& from = g_curBoard[path[0]];
    SetMovePoint(1, MovePoint{to.posX, to.posY});
    return MovePoint{from.posX, from.posY};
}

void HandOverMove(MovePoint from) {
    // Left out when an element reset the points after Think stored point 1.
    StoreMoveStart(from);
    g_bEngineThinking.store(false, std::memory_order_release);
}

unsigned SearchThreadProc(Engine* engine) {
    HandOverMove(engine->Think());
    return 0;
}

bool WaitForSearchEnd(unsigned limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (g_bEngineThinking.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
