// The status line of the main window: the game counter and the elapsed
// time shown in their panes.
#pragma once

#include <ctime>
#include <string>

class CSkinDialog;
class GameScreen;

// Counts a finished game from a board just read and shows "Games: n" in its pane.
void UpdateGameCounter(CSkinDialog& wnd, const GameScreen& screen, const std::string& boardText);
// Shows the elapsed time of automatic play since start (calendar clock, whole seconds).
void ShowElapsedTime(CSkinDialog& wnd, std::time_t start, std::time_t now);
