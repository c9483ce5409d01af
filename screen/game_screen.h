// GameScreen: finds the browser window that shows the game and the game area
// inside it, keeps the browser in the shape the game needs (zoom reset,
// Chrome page size), and reads the game's screen into the board text and the
// live board. The decisions are the portable ScreenReader's and
// window_rules'; this class gathers the window facts and the capture and
// carries out the effects. It owns what the reads leave behind: the live
// board, the captured pictures and the confirmed game window. User-interface
// thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/move_points.h"
#include "screen/mouse_input_win.h"
#include "screen/screen_explain.h"
#include "screen/screen_reader.h"
#include "screen/window_capture_win.h"
#include "screen/window_rules.h"
#include "state/captured_images.h"

// What a search and a read of the game depend on beyond the screen.
struct ReadOptions {
    // Automatic play runs: the browser is not resized under it, and a zoom
    // reset waits for the game to come to the front.
    bool autoPlay = false;
    // The "Complete games" setting: the Exit button is read on the board screen.
    bool completeGames = false;
};

// How long the game's window may take to answer before it counts as not
// answering: a page busy for longer than this would take input late.
constexpr UINT kGameAnswerMs = 100;

class GameScreen {
public:
    // Templates from the program's bitmap resources.
    GameScreen();
    // Templates from elsewhere (tools and tests that carry no resources).
    explicit GameScreen(TemplateSource& templates);
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The program's own main window, which is never taken for the game.
    void SetProgramWindow(HWND wnd) { m_hProgramWnd = wnd; }

    bool FindGameWindow();
    bool FindGameArea(const ReadOptions& options = {});
    bool IsGameAreaKnown() const;
    bool HasGameWindow() const { return m_hGameWnd != nullptr; }
    bool IsGameForeground() const;
    // The game window's thread takes a message within kGameAnswerMs.
    bool IsGameAnswering() const;
    bool ActivateGameWindow();
    POINT GetGameAreaOrigin() const;
    void LayoutElements();

    // The board text of the screen showing now (30 "." when the game is not
    // found); fills or empties the live board and captures the pictures.
    std::string ReadBoard(const ReadOptions& options = {});
    void CaptureElementImages(const std::string& text);
    void ReadCells();
    void CaptureBoard(const RECT& rc);
    // What a reading from cold finds in a picture of the game window taken
    // now, with that picture black but for the page: for the bug report. It
    // leaves the reads of play (their lock and snapshot) as they are. False
    // without a game window.
    bool SeeWindow(bool completeGames, ScreenExplanation& seen, ImageBuffer& picture);
    // The window that shows the game window's page: the browser's page area
    // when it has one, else the game window itself (whose client area is its
    // page). Null without a game window.
    HWND PageWindow() const;

    RECT GetElementRect(int element) const;
    int GetScreenCode() const { return m_reader.Screen(); }
    const ScreenReader& Reader() const { return m_reader; }
    // The crystals the last read found, in cell order: no cells (the game is
    // not on its board screen, or the board was not readable) or exactly 25.
    const CellList& Board() const { return m_board; }
    const CapturedImages& Images() const { return m_images; }
    const Snapshot& CurrentSnapshot() const { return m_capture.Current(); }
    // A new game window was seen and its zoom has not been reset yet.
    bool IsZoomResetPending() const { return m_bZoomResetPending; }

    // Plays the engine's answer (one code at most) with synthetic mouse input
    // while automatic play is on and the game is in front, at the given move
    // points; PressesSent and the observers tell what reached the game.
    void PlayMoves(const MoveCodes& moves, const PlayState& play, const MovePoints& points);
    // Who hears of each action PlayMoves sent and of each press the fence
    // refused (the program's trace); empty by default.
    void SetSentActionObserver(SentActionObserver observer) { m_onSentAction = std::move(observer); }
    void SetFenceObserver(FenceObserver observer) { m_onFence = std::move(observer); }
    // Presses that reached the game since this object was made: a click, or a
    // drag whose button went down (a drag let go early is still one).
    int PressesSent() const { return m_nPressesSent; }

    HWND m_hGameWnd = nullptr;

private:
    // The program's own templates when none were given (declared before the
    // reader, which holds on to them).
    std::unique_ptr<TemplateSource> m_ownTemplates;
    TemplateSource& m_templates;
    // Holds the game area origin, the element rectangles and the search state.
    ScreenReader m_reader;
    WindowCapture m_capture;
    CellList m_board;
    CapturedImages m_images;
    HWND m_hProgramWnd = nullptr;
    // The confirmed game window: the one on which the game area was last seen.
    HWND m_hConfirmedWnd = nullptr;
    RECT m_rcPrevWindow = {};
    HWND m_hPrevGameWnd = nullptr;
    DWORD m_dwWindowTick = 0;
    bool m_bZoomResetPending = false;
    ZoomResetMemory m_zoomResets;
    // The last search's snapshot holds only what that search read.
    bool m_bPartialSnapshot = false;
    int m_nPressesSent = 0;
    SentActionObserver m_onSentAction;
    FenceObserver m_onFence;
};

// Every top-level window that may show the game, topmost first.
int ListCandidateWindows(std::vector<HWND>& list);
