// A scripted world for the play controller: a game whose facts the test sets,
// timers that only record what is armed, a mouse and clocks the test moves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "play/controller_host.h"

class FakeHost : public ControllerHost {
public:
    // The game.
    bool areaKnown = true;
    bool hasWindow = true;
    bool boardScreen = false;
    bool findArea = true;
    bool foreground = true;
    bool zoomPending = false;
    bool answering = true;
    std::string boardText = std::string(30, '.');
    CellList board;
    std::vector<MoveCodes> played;
    // Each move played with the read it was played on.
    std::vector<GameMove> playedMoves;
    std::vector<ScreenRead> playedOn;
    std::vector<PlayState> playStates;
    // Whether what PlayMove plays reaches the game (false: the fence refused it).
    bool pressesReach = true;
    int presses = 0;
    int reads = 0;
    int activations = 0;

    // The window.
    std::map<int, unsigned> timers;  // armed timers and their periods
    std::map<int, std::string> panes;
    std::vector<std::string> displayedTexts;
    std::vector<MoveCodes> displayedMoves;
    std::vector<bool> autoPlayStates;
    std::vector<std::string> told;
    std::vector<RecordLine> record;
    bool bugReportOpen = false;

    // The mouse and the clocks.
    bool buttonDown = false;
    PixelPoint cursor{500, 500};
    bool cursorOnAutoPlay = false;
    std::uint32_t tick = 100000;
    std::time_t now = 1700000000;

    bool Armed(int id) const { return timers.count(id) != 0; }
    unsigned Period(int id) const { return timers.count(id) ? timers.at(id) : 0; }

    bool IsGameAreaKnown() override { return areaKnown; }
    bool HasGameWindow() override { return hasWindow; }
    bool FindGameArea(bool) override {
        if (findArea) {
            areaKnown = true;
        }
        return findArea;
    }
    ScreenRead ReadScreen(bool) override {
        ++reads;
        return {boardText, board, boardScreen ? kScreenBoard : kScreenNone};
    }
    bool IsGameForeground() override { return areaKnown && foreground; }
    bool IsGameAnswering() override { return answering; }
    void ActivateGameWindow() override {
        ++activations;
        foreground = true;
    }
    void PlayMove(const GameMove& move, const ScreenRead& read, const PlayState& play) override {
        played.push_back(move.Codes());
        playedMoves.push_back(move);
        playedOn.push_back(read);
        playStates.push_back(play);
        if (pressesReach && !move.IsNone()) {
            ++presses;
        }
    }
    int PressesSent() override { return presses; }
    bool IsZoomResetPending() override { return zoomPending; }
    void StartTimer(int id, unsigned ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    void SetStatusText(int pane, const std::string& text) override { panes[pane] = text; }
    void ShowAutoPlayState(bool running) override { autoPlayStates.push_back(running); }
    void DisplayBoardText(const std::string& text) override { displayedTexts.push_back(text); }
    void DisplayMove(const GameMove& move) override { displayedMoves.push_back(move.Codes()); }
    void TellPlayer(const std::string& text) override { told.push_back(text); }
    void WriteRecord(const RecordLine& line) override { record.push_back(line); }
    bool IsBugReportOpen() override { return bugReportOpen; }
    bool IsPrimaryButtonDown() override { return buttonDown; }
    PixelPoint CursorPoint() override { return cursor; }
    void MoveCursor(PixelPoint pt) override { cursor = pt; }
    bool IsCursorOnAutoPlayButton() override { return cursorOnAutoPlay; }
    std::uint32_t TickCount() override { return tick; }
    std::time_t Now() override { return now; }
};
