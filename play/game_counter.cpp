// The game counter.
#include "play/game_counter.h"

#include "engine/board_text.h"

bool GameCounter::CountFinishedGame(const std::string& boardText, bool gameForeground) {
    const bool ended = static_cast<int>(boardText.size()) > kElementPlayAgain &&
                       boardText[kElementPlayAgain] == kElementShown;
    if (ended) {
        if (!m_bGameInProgress) {
            return false;
        }
        m_bGameInProgress = false;
        ++m_nGamesPlayed;
        return true;
    }
    // A board read while another window covers the game proves nothing.
    if (gameForeground) {
        m_bGameInProgress = true;
    }
    return false;
}
