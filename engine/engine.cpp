// FindMoves and the worker thread. The order of FindMoves' steps matters: the
// change test and a pending SearchAgain come before the element answer, so a
// visible element still consumes the request (once no search runs), and the
// element answer pre-empts any search.
#include "engine/engine.h"

#include <chrono>
#include <thread>

#include "engine/deep_search.h"
#include "state/board_text.h"

namespace {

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

Engine::Engine(const ProgramSettings& settings, SearchThreadStarter startThread,
               std::chrono::milliseconds deepBudget)
    : m_settings(settings),
      m_startThread(startThread ? std::move(startThread) : SearchThreadStarter(StartSearchThread)),
      m_deepBudget(deepBudget) {}

Engine::~Engine() {
    WaitForSearchEnd(kSearchEndWaitMs);
}

MoveCodes Engine::FindMoves(const std::string& text, const CellList& board) {
    MoveCodes result;
    if (text.size() < static_cast<size_t>(kClickableElements)) {
        return result;
    }

    // 1. Refresh the copies unless a search is using them.
    const bool thinking = m_bThinking.load(std::memory_order_acquire);
    if (!thinking) {
        m_curBoard = board;
        m_curText = text;
    }

    // 2. Did anything change since the last search started?
    bool changed = m_lastText != m_curText || BoardsDiffer(m_curBoard, m_lastBoard);
    if (m_bSearchAgain && !thinking) {
        // Kept while a search runs: that search began under the old options,
        // and its answer must not stand for the new ones.
        m_bSearchAgain = false;
        changed = true;
    }

    // 3. A visible element is answered at once, and no search starts for it.
    for (int position = 0; position < kClickableElements; ++position) {
        if (text[position] == kElementShown) {
            m_lastText.clear();
            m_points.Reset();
            result.push_back(position);
            return result;
        }
    }

    // 4. Start a search on the new position.
    if (!thinking && changed) {
        m_lastText = m_curText;
        m_lastBoard = m_curBoard;
        m_points.Reset();
        m_bSearchFiveInARow = m_settings.m_bFiveInARow;
        m_bSearchDeep = m_settings.m_bDeepSearch;
        m_bThinking.store(true, std::memory_order_relaxed);
        if (!m_startThread(this)) {
            // The points stay reset; no new attempt until something changes.
            m_bThinking.store(false, std::memory_order_relaxed);
        }
    }

    // 5. The stored move, if the last finished search found one.
    if (m_points.IsMoveStored()) {
        result.push_back(kCodeDragMove);
    }
    return result;
}

MovePoint Engine::Think() {
    Board board;
    SearchResult result;
    if (ToBoard(m_curBoard, board)) {
        // Only a move the input driver will play is worth choosing: it presses
        // nothing on a cell read as no crystal.
        const PlayableCells playable = CrystalCells(m_curBoard);
        // The deeper search answers within its budget, with the best it has
        // weighed by then, so that a move never waits on it.
        result = m_bSearchDeep ? DeepSearchBestPath(board, m_bSearchFiveInARow,
                                                    std::chrono::steady_clock::now() +
                                                        m_deepBudget,
                                                    playable)
                               : SearchBestPath(board, m_bSearchFiveInARow, playable);
    }
    const MovePath& path = result.path;
    if (path.size() < 2) {
        return MovePoint{};
    }
    // Only the first move of the path is played; the cells' coordinates are
    // those of the board the search started on.
    const crystals& to = m_curBoard[path[1]];
    const crystals& from = m_curBoard[path[0]];
    m_points.Set(1, MovePoint{to.posX, to.posY});
    m_nMoveScore = result.score;
    return MovePoint{from.posX, from.posY};
}

void Engine::HandOverMove(MovePoint from) {
    // Left out when an element reset the points after Think stored point 1.
    m_points.StoreMoveStart(from);
    m_bThinking.store(false, std::memory_order_release);
}

unsigned SearchThreadProc(Engine* engine) {
    engine->HandOverMove(engine->Think());
    return 0;
}

bool Engine::WaitForSearchEnd(unsigned limitMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (IsThinking()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
