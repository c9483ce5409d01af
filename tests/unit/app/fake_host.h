// A scripted world for the play controller: a game whose facts the test sets,
// timers that only record what is armed, a mouse and clocks the test moves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/controller_host.h"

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
    std::vector<PlayState> playStates;
    // Whether what PlayMoves plays reaches the game (false: the fence refused it).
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
    bool IsBoardScreen() override { return boardScreen; }
    bool HasGameWindow() override { return hasWindow; }
    bool FindGameArea(bool) override {
        if (findArea) {
            areaKnown = true;
        }
        return findArea;
    }
    std::string ReadBoard(bool) override {
        ++reads;
        return boardText;
    }
    const CellList& Board() override { return board; }
    bool IsGameForeground() override { return areaKnown && foreground; }
    bool IsGameAnswering() override { return answering; }
    void ActivateGameWindow() override {
        ++activations;
        foreground = true;
    }
    void PlayMoves(const MoveCodes& moves, const PlayState& play) override {
        played.push_back(moves);
        playStates.push_back(play);
        if (pressesReach && !moves.empty()) {
            ++presses;
        }
    }
    int PressesSent() override { return presses; }
    bool IsZoomResetPending() override { return zoomPending; }
    void SetTimer(int id, unsigned ms) override { timers[id] = ms; }
    void KillTimer(int id) override { timers.erase(id); }
    void SetStatusText(int pane, const std::string& text) override { panes[pane] = text; }
    void ShowAutoPlayState(bool running) override { autoPlayStates.push_back(running); }
    void DisplayBoardText(const std::string& text) override { displayedTexts.push_back(text); }
    void DisplayMove(const MoveCodes& moves) override { displayedMoves.push_back(moves); }
    void TellPlayer(const std::string& text) override { told.push_back(text); }
    void WriteRecord(const RecordLine& line) override { record.push_back(line); }
    bool IsBugReportOpen() override { return bugReportOpen; }
    bool IsPrimaryButtonDown() override { return buttonDown; }
    PixelPoint GetCursorPos() override { return cursor; }
    void SetCursorPos(PixelPoint pt) override { cursor = pt; }
    bool IsCursorOnAutoPlayButton() override { return cursorOnAutoPlay; }
    std::uint32_t GetTickCount() override { return tick; }
    std::time_t Now() override { return now; }
};
