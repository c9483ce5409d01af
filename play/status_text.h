// The texts of the main window's status line: its panes, the state texts,
// "Games: n", the elapsed time of automatic play and the diagnostics pane.
// Portable.
#pragma once

#include <cstdint>
#include <string>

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

std::string GamesText(int games);
// "%H:%M:%S" of a span in whole seconds: hours of its last day, whole days not shown.
std::string ElapsedText(std::int64_t seconds);
// "Screen: %d:%d,%d" during a bug report.
std::string DiagnosticsText(int screen, int originX, int originY);
