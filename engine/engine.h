// The engine's entry: FindMoves answers at once with an element to click, the
// move of the last finished search, or nothing; when the board or the board
// text changed and no search runs, it starts the two-move search on a worker
// thread. The worker hands its move over through the busy flag.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "engine/board.h"
#include "engine/deep_search.h"
#include "engine/move_points.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "state/program_settings.h"

class Engine {
public:
    // settings is read when a search starts ("five in a row", and whether the
    // deeper search or the two-move one runs); startThread
    // starts the worker (tests start it when they choose); deepBudget is how
    // long the deeper search may take (tests that compare its answers give it
    // all the time it needs).
    explicit Engine(const ProgramSettings& settings,
                    SearchThreadStarter startThread = StartSearchThread,
                    std::chrono::milliseconds deepBudget = kDeepSearchBudget);
    // Waits for a running search, at most kSearchEndWaitMs: a worker must
    // never read an engine that is gone.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // text is the board text of this tick (30 characters) and board the live
    // board read with it. A text shorter than the 22 clickable positions is
    // refused: the result is an empty list and no engine state, not even a
    // pending SearchAgain, is touched.
    MoveCodes FindMoves(const std::string& text, const CellList& board);

    // A later FindMoves searches again although nothing changed (the options
    // were accepted): the first call that finds no search running.
    void SearchAgain() { m_bSearchAgain = true; }

    // Runs the search on the board of the next search, stores point 1 and
    // returns point 0, which HandOverMove stores last. Point 0 is unset when
    // the board has no move. The worker's side.
    MovePoint Think();
    // The end of a search: stores point 0 (Think stored point 1) unless an
    // element reset the points in between, then clears the busy flag with
    // release ordering as the worker's very last write.
    void HandOverMove(MovePoint from);

    // The last finished search's value of the move it stored: points a move
    // along its path, the engine's forecast for the move.
    int MoveScore() const { return m_nMoveScore; }

    // Whether the search that started last is the deeper one; for the trace.
    bool IsLastSearchDeep() const { return m_bSearchDeep; }

    // A search runs (acquire: once false, the move points are the worker's).
    bool IsThinking() const { return m_bThinking.load(std::memory_order_acquire); }
    // Waits until no search runs, at most limitMs; true when none runs.
    bool WaitForSearchEnd(unsigned limitMs) const;

    // The answer of the last finished search, for the display and the input
    // driver.
    const MovePoints& Points() const { return m_points; }
    MovePoints& Points() { return m_points; }

private:
    const ProgramSettings& m_settings;
    SearchThreadStarter m_startThread;
    std::chrono::milliseconds m_deepBudget;
    MovePoints m_points;

    // The board copies and texts. The user-interface thread leaves the board
    // of the next search alone while m_bThinking is set; the worker reads only
    // it and m_bSearchFiveInARow.
    CellList m_curBoard;   // board of the next search
    CellList m_lastBoard;  // board the last search started on
    std::string m_curText;
    std::string m_lastText;  // emptied when a call ends on a visible element
    // The settings as they were when the running search started; written
    // before the worker exists.
    bool m_bSearchFiveInARow = false;
    bool m_bSearchDeep = false;
    bool m_bSearchAgain = false;
    // Written by the worker before the busy flag's release.
    int m_nMoveScore = 0;
    // Set by the user-interface thread just before the worker starts; cleared
    // by the worker (release) after the move points; read with acquire.
    std::atomic<bool> m_bThinking{false};
};

// How long the engine's end waits for a running search. A search lasts well
// under a millisecond; this only bounds a wait that should never be long.
constexpr unsigned kSearchEndWaitMs = 5000;

// The worker thread's procedure: Think, then HandOverMove.
unsigned SearchThreadProc(Engine* engine);
