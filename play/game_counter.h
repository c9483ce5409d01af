// The counter of finished games: one game is counted at the first board
// with the end-of-game mark after a board without it was read with the game
// in front. Portable; the play controller owns one.
#pragma once

#include <string>

class GameCounter {
public:
    // Counts a finished game from a board text just read. True when it counted.
    bool CountFinishedGame(const std::string& boardText, bool gameForeground);
    int GamesPlayed() const { return m_nGamesPlayed; }

private:
    int m_nGamesPlayed = 0;
    // A game is under way that has not been counted yet.
    bool m_bGameInProgress = true;
};
