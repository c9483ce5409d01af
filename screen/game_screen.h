// GameScreen: finds the browser window that shows the game and the game area
// inside it, keeps the browser in the shape the game needs (zoom reset,
// Chrome page size), and reads the game's screen into the board text and the
// live board. The decisions are the portable ScreenReader's and
// window_rules'; this class gathers the window facts and the capture and
// carries out the effects. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/move_points.h"
#include "screen/screen_reader.h"

class GameScreen {
public:
    // Templates from the program's bitmap resources.
    GameScreen();
    // Templates from elsewhere (tools and tests that carry no resources).
    explicit GameScreen(TemplateSource& templates);
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool FindGameWindow();
    bool FindGameArea();
    bool IsGameAreaKnown() const;
    bool HasGameWindow() const { return m_hGameWnd != nullptr; }
    bool IsGameForeground() const;
    bool ActivateGameWindow();
    POINT GetGameAreaOrigin() const;
    void LayoutElements();

    // The board text of the screen showing now (30 "." when the game is not
    // found); fills or empties g_board and captures the pictures.
    std::string ReadBoard();
    void CaptureElementImages(const std::string& text);
    void ReadCells();
    void CaptureBoard(const RECT& rc);

    RECT GetElementRect(int element) const;
    int GetScreenCode() const { return m_reader.Screen(); }
    const ScreenReader& Reader() const { return m_reader; }

    // Plays the move codes one after the other with synthetic mouse input while
    // automatic play is on and the game is in front (mouse_input_win.cpp).
    // Always true.
    bool PlayMoves(const MoveCodes& moves);
    // Presses that reached the game since this object was made: a click, or a
    // drag whose button went down (a drag let go early is still one).
    int PressesSent() const { return m_nPressesSent; }

    HWND m_hGameWnd = nullptr;

private:
    // Holds the game area origin, the element rectangles and the search state.
    ScreenReader m_reader;
    // The last search's snapshot holds only what that search read.
    bool m_bPartialSnapshot = false;
    int m_nPressesSent = 0;
};

// A new game window was seen and its zoom has not been reset yet.
bool IsZoomResetPending();

// Every top-level window that may show the game, topmost first.
int ListCandidateWindows(std::vector<HWND>& list);
// The first descendant whose class name contains text, without regard to case.
HWND FindChildWindowByClass(HWND parent, const char* text);
