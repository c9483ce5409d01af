// The demo's tally of the game's log and the texts it prints.
#include "tools/demo/demo_tally.h"

#include <cstdio>

#include "tests/support/json_lines.h"

GameLogTally TallyGameLog(const std::vector<std::string>& lines) {
    GameLogTally tally;
    long long startMs = 0;
    for (const std::string& line : lines) {
        const std::string event = JsonField(line, "event");
        if (event == "game_start") {
            startMs = JsonInt(line, "t", 0);
            ++tally.gamesStarted;
            tally.movesThisGame = 0;
        } else if (event == "game_end") {
            FinishedGame game;
            game.number = static_cast<int>(tally.games.size()) + 1;
            game.moves = static_cast<int>(JsonInt(line, "moves", 0));
            game.points = static_cast<int>(JsonInt(line, "points", 0));
            game.ms = JsonInt(line, "t", startMs) - startMs;
            tally.games.push_back(game);
        } else if (event == "move") {
            if (JsonField(line, "accepted") == "true") {
                ++tally.movesAccepted;
                ++tally.movesThisGame;
            } else {
                ++tally.refusedMoves;
            }
        } else if (event == "stray_click") {
            ++tally.strayClicks;
        }
    }
    return tally;
}

std::string DurationText(long long ms) {
    constexpr long long kMinuteMs = 60000;
    char text[64];
    if (ms < kMinuteMs) {
        std::snprintf(text, sizeof text, "%lld.%lld s", ms / 1000, ms % 1000 / 100);
    } else {
        std::snprintf(text, sizeof text, "%lld min %lld s", ms / kMinuteMs, ms % kMinuteMs / 1000);
    }
    return text;
}

std::string ProgressLine(const FinishedGame& game) {
    return "game " + std::to_string(game.number) + ": " + std::to_string(game.moves) + " moves, " +
           std::to_string(game.points) + " points, " + DurationText(game.ms);
}

std::string SummaryText(const GameLogTally& tally, int gamesWanted, long long elapsedMs) {
    std::string points;
    int moves = 0;
    for (const FinishedGame& game : tally.games) {
        points += (points.empty() ? "" : " ") + std::to_string(game.points);
        moves += game.moves;
    }
    return "games finished:  " + std::to_string(tally.games.size()) + " of " +
           std::to_string(gamesWanted) + "\n" + "moves played:    " + std::to_string(moves) + "\n" +
           "points per game: " + (points.empty() ? "-" : points) + "\n" +
           "stray clicks:    " + std::to_string(tally.strayClicks) + "\n" +
           "refused moves:   " + std::to_string(tally.refusedMoves) + "\n" +
           "elapsed:         " + DurationText(elapsedMs) + "\n";
}

bool DemoSucceeded(const GameLogTally& tally, int gamesWanted) {
    return static_cast<int>(tally.games.size()) >= gamesWanted && tally.strayClicks == 0 &&
           tally.refusedMoves == 0;
}

void MoveWatchdog::Note(int moves, long long nowMs) {
    if (moves != m_nMoves) {
        m_nMoves = moves;
        m_nLastMs = nowMs;
    }
}
