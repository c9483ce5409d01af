// The counter of finished games and the texts of the status line: the state
// texts, "Games: n" and the elapsed time of automatic play. Portable; the
// main window shows them (game_counter_win.h).
#pragma once

#include <cstdint>
#include <string>

extern int g_nGamesPlayed;
// A game is under way that has not been counted yet.
extern bool g_bGameInProgress;

// Status panes of the main window.
constexpr int kPaneState = 0;
constexpr int kPaneElapsed = 1;
constexpr int kPaneGames = 2;
constexpr int kPaneDiagnostics = 3;

inline constexpr const char* kTextGameNotFound = "Game Not Found";
inline constexpr const char* kTextSearchingArea = "Searching for game area";
inline constexpr const char* kTextWaitingZoomReset = "searching for game area";
inline constexpr const char* kTextMonitoring = "Monitoring game...";
inline constexpr const char* kTextThinking = "Thinking...";
inline constexpr const char* kTextPlaying = "Playing...";

// Counts a finished game at the first board with the end-of-game mark after a
// board without it was read with the game in front. True when it counted.
bool CountFinishedGame(const std::string& boardText, bool gameForeground);

std::string GamesText(int games);
// "%H:%M:%S" of a span in whole seconds: hours of its last day, whole days not shown.
std::string ElapsedText(std::int64_t seconds);
// "Screen: %d:%d,%d" during a bug report (the pane gets one blank after it).
std::string DiagnosticsText(int screen, int originX, int originY);
