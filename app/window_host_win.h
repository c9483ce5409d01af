// WindowHost: what automatic play needs of the world (ControllerHost),
// carried out by the main window's parts: the game screen and the input
// driver, the skinned window's timers, status line and AutoPlay button, the
// board display, the tray icon, the night's record and the trace. It calls
// none of the main window's own code, so the controller that calls it and
// the window that owns both stay apart. User-interface thread only.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "input/move_driver_win.h"
#include "play/controller_host.h"
#include "play/night_record.h"
#include "play/trace.h"
#include "screen/game_screen.h"
#include "settings/program_settings.h"
#include "ui/ovrin_display.h"
#include "ui/skin_dialog.h"

// The parts the host acts on; all outlive it.
struct WindowHostParts {
    CSkinDialog& window;
    GameScreen& screen;
    MoveDriver& driver;
    OvrinDisplay& display;
    const ProgramSettings& settings;
    NightRecord& record;
    Trace& trace;
    // Whether the window sits in the tray, and the tray icon's record.
    const bool& inTray;
    const NOTIFYICONDATAA& trayIcon;
};

class WindowHost final : public ControllerHost {
public:
    explicit WindowHost(const WindowHostParts& parts) : m_(parts) {}

    bool IsGameAreaKnown() override { return m_.screen.IsGameAreaKnown(); }
    bool HasGameWindow() override { return m_.screen.HasGameWindow(); }
    bool FindGameArea(bool autoPlay) override { return m_.screen.FindGameArea(Options(autoPlay)); }
    ScreenRead ReadScreen(bool autoPlay) override { return m_.screen.Read(Options(autoPlay)); }
    bool IsGameForeground() override { return m_.screen.IsGameForeground(); }
    bool IsGameAnswering() override { return m_.screen.IsGameAnswering(); }
    void ActivateGameWindow() override { m_.screen.ActivateGameWindow(); }
    void PlayMove(const GameMove& move, const ScreenRead& read, const PlayState& play) override {
        m_.driver.PlayMove(move, read, play);
    }
    int PressesSent() override { return m_.driver.PressesSent(); }
    bool IsZoomResetPending() override { return m_.screen.IsZoomResetPending(); }

    void StartTimer(int id, unsigned ms) override;
    void StopTimer(int id) override;
    // Traced when it changes what the pane shows.
    void SetStatusText(int pane, const std::string& text) override;
    void ShowAutoPlayState(bool running) override;
    void DisplayBoardText(const std::string& text) override { m_.display.SetBoardText(text); }
    void DisplayMove(const GameMove& move) override { m_.display.SetMove(move); }
    void TellPlayer(const std::string& text) override;
    void WriteRecord(const RecordLine& line) override;
    bool IsBugReportOpen() override;

    bool IsPrimaryButtonDown() override;
    PixelPoint CursorPoint() override;
    void MoveCursor(PixelPoint pt) override;
    bool IsCursorOnAutoPlayButton() override;
    std::uint32_t TickCount() override { return ::GetTickCount(); }
    std::time_t Now() override { return std::time(nullptr); }

private:
    ReadOptions Options(bool autoPlay) const { return {autoPlay, m_.settings.m_bCompleteGames}; }

    WindowHostParts m_;
    // A record that cannot be written is traced once.
    bool m_bRecordFailed = false;
};
