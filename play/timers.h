// The main window's timers: their ids and periods. Every step of the program
// runs from one of them on the user-interface thread.
#pragma once

constexpr int TIMER_HIDE_TO_TRAY = 103;
constexpr int TIMER_WATCH_GAME = 104;
constexpr int TIMER_AUTO_PLAY = 105;
constexpr int TIMER_PLAY_TIME = 106;
constexpr int TIMER_ELAPSED = 107;
constexpr int TIMER_ELAPSED_START = 108;
constexpr int TIMER_KEEP_FOREGROUND = 109;
constexpr int TIMER_HINT_RESULT = 110;
constexpr int TIMER_PLAY_RESULT = 112;

constexpr unsigned kHideToTrayMs = 100;
constexpr unsigned kWatchGameMs = 500;
constexpr unsigned kFirstAutoPlayStepMs = 500;
constexpr unsigned kElapsedMs = 1000;
constexpr unsigned kElapsedStartMs = 60000;
constexpr unsigned kKeepForegroundMs = 500;
constexpr unsigned kForegroundGraceMs = 3000;
constexpr unsigned kEnginePollMs = 20;
