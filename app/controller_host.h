// What the play controller needs of the world around it: the game window and
// its screen, the main window (timers, status panes, display, buttons), the
// mouse and the clocks. The main window carries these out with Win32; the
// controller's tests carry them out with a scripted game.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "app/night_record.h"
#include "engine/board.h"
#include "engine/move_points.h"
#include "screen/mouse_input.h"
#include "screen/pixel_types.h"

class ControllerHost {
public:
    virtual ~ControllerHost() = default;

    // The game (GameScreen).
    virtual bool IsGameAreaKnown() = 0;
    virtual bool HasGameWindow() = 0;
    // Both search and read with automatic play as the controller has it.
    virtual bool FindGameArea(bool autoPlay) = 0;
    virtual std::string ReadBoard(bool autoPlay) = 0;
    // The live board the last read found (no cells, or 25).
    virtual const CellList& Board() = 0;
    // The last read found the board screen (its crystals may still be moving).
    virtual bool IsBoardScreen() = 0;
    virtual bool IsGameForeground() = 0;
    // The game's window handles its messages: input sent to a game that does
    // not would be handled later, all of it, when the game has moved on.
    virtual bool IsGameAnswering() = 0;
    virtual void ActivateGameWindow() = 0;
    // Plays the engine's answer at its move points.
    virtual void PlayMoves(const MoveCodes& moves, const PlayState& play) = 0;
    // How many presses have reached the game so far (clicks, and drags whose
    // button went down); PlayMoves counts on from it.
    virtual int PressesSent() = 0;
    virtual bool IsZoomResetPending() = 0;

    // The main window.
    virtual void SetTimer(int id, unsigned ms) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void SetStatusText(int pane, const std::string& text) = 0;
    virtual void ShowAutoPlayState(bool running) = 0;
    virtual void DisplayBoardText(const std::string& text) = 0;
    virtual void DisplayMove(const MoveCodes& moves) = 0;
    // Tells a player who may be away that play stopped or waits long: a
    // notification from the tray icon, or the taskbar button flashing.
    virtual void TellPlayer(const std::string& text) = 0;
    // Adds a line to the night's record.
    virtual void WriteRecord(const RecordLine& line) = 0;
    // The companion library's bug-report window is open.
    virtual bool IsBugReportOpen() = 0;

    // The mouse: the primary button (the left one, or the right one when the
    // buttons are swapped), the cursor, and whether the cursor is over the
    // AutoPlay button.
    virtual bool IsPrimaryButtonDown() = 0;
    virtual PixelPoint GetCursorPos() = 0;
    virtual void SetCursorPos(PixelPoint pt) = 0;
    virtual bool IsCursorOnAutoPlayButton() = 0;

    // Clocks: the tick count in milliseconds (wraps after 49.7 days) and the
    // calendar time in whole seconds.
    virtual std::uint32_t GetTickCount() = 0;
    virtual std::time_t Now() = 0;
};
