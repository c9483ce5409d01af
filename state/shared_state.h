// Run-time values of the application shell that other parts read: whether
// automatic play is on and how it was started, and the empty board text. The
// main window's handle is in shared_state_win.h. User-interface thread only.
#pragma once

#include <string>

extern bool g_bAutoPlay;
// Automatic play was started by Play Hint and ends after one move.
extern bool g_bPlayHintMode;
// 30 "." characters once the main window has started; empty before.
extern std::string g_strBoardTemplate;

// Builds g_strBoardTemplate; the main window calls it once before arming its timers.
void InitBoardTemplate();
