// The engine's entry: FindMoves answers at once with an element to click, the
// move of the last finished search, or nothing; when the board or the board
// text changed and no search runs, it starts the two-move search on a worker
// thread. The worker hands its move over through g_bEngineThinking.
#pragma once

#include <atomic>
#include <string>

#include "engine/board.h"
#include "engine/move_points.h"
#include "engine/search.h"

class Engine {
public:
    Engine();
    virtual ~Engine() = default;

    // text is the board text of this tick (30 characters). A text shorter than
    // the 22 clickable positions is refused: the result is an empty list and no
    // engine state, not even the options flag, is touched.
    MoveCodes FindMoves(const std::string& text);

    // Runs Search on g_curBoard, stores point 1 and returns point 0, which the
    // thread procedure stores last. Point 0 is unset when the board has no move.
    MovePoint Think();
};

// The worker thread's procedure: Think, then HandOverMove.
unsigned SearchThreadProc(Engine* engine);
// The end of a search: stores point 0 (Think stored point 1) unless an element
// reset the points in between, then clears the busy flag with release ordering
// as the worker's very last write.
void HandOverMove(MovePoint from);

// Starts the worker for one search; false when no thread could be made.
using SearchThreadStarter = bool (*)(Engine* engine);
// Tests replace how the worker is started; nullptr restores the real thread.
void SetSearchThreadStarter(SearchThreadStarter starter);

// Engine state, process-wide. The user-interface thread leaves the board copies
// and texts alone while g_bEngineThinking is set.
extern CellList g_curBoard;   // board of the next search
extern CellList g_lastBoard;  // board the last search started on
extern std::string g_curText;
extern std::string g_lastText;  // emptied when a call ends on a visible element
// Set by the user-interface thread just before the worker starts; cleared by
// the worker (release) after the move points; read with acquire.
extern std::atomic<bool> g_bEngineThinking;

// Waits until no search runs, at most limitMs; true when none runs. The
// program's end calls it, so that a worker never outlives the engine state it
// reads.
bool WaitForSearchEnd(unsigned limitMs);
