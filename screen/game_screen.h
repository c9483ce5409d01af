// GameScreen: finds the browser window that shows the game and the game area
// inside it, keeps the browser in the shape the game needs (zoom reset,
// Chrome page size) and reads the game's screen (ScreenRead); MoveDriver
// plays on what it read. The decisions are the portable ScreenReader's and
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
#include "screen/screen_read.h"
#include "screen/screen_explain.h"
#include "screen/screen_reader.h"
#include "screen/window_capture_win.h"
#include "screen/window_rules.h"
#include "screen/captured_images.h"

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

    // What the screen shows now (an empty board text when the game is not
    // found); captures the pictures the display shows.
    ScreenRead Read(const ReadOptions& options = {});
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
    const CapturedImages& Images() const { return m_images; }
    // A new game window was seen and its zoom has not been reset yet.
    bool IsZoomResetPending() const { return m_bZoomResetPending; }

    // The pictures of the last read, which presses are checked against.
    const WindowCapture& Capture() const { return m_capture; }

    HWND m_hGameWnd = nullptr;

private:
    std::string ReadText(const ReadOptions& options);
    void CaptureElementImages(const std::string& text);
    void CaptureBoard(const RECT& rc);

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
};

// Every top-level window that may show the game, topmost first.
int ListCandidateWindows(std::vector<HWND>& list);
