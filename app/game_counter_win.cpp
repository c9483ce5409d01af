// The status line's panes.
#include "app/game_counter_win.h"

#include "app/game_counter.h"
#include "screen/game_screen.h"
#include "ui/skin_dialog.h"

void UpdateGameCounter(CSkinDialog& wnd, const GameScreen& screen, const std::string& boardText) {
    if (CountFinishedGame(boardText, screen.IsGameForeground())) {
        wnd.SetStatusText(kPaneGames, GamesText(g_nGamesPlayed), TRUE);
    }
}

void ShowElapsedTime(CSkinDialog& wnd, std::time_t start, std::time_t now) {
    wnd.SetStatusText(kPaneElapsed, ElapsedText(static_cast<std::int64_t>(now - start)), TRUE);
}
