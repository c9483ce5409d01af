// The user's settings as the settings file keeps them, with the defaults they
// have before any file is read. The main window owns the record and lends it
// out read-only; it changes only when the options dialog is accepted.
#pragma once

#include <string>

// The settings file's name; it lies in the program's folder.
inline constexpr const char* kSettingsFileName = "Tallowin.ini";

// The period of an automatic-play step, and the pause between two codes of
// one move list, is m_nPlaySpeed times this.
constexpr int kPlaySpeedUnitMs = 301;

// The play speeds the slider offers; any other value read becomes the default.
constexpr int kPlaySpeedMin = 1;
constexpr int kPlaySpeedMax = 10;

// Index of m_nPlayTime that sets no limit on automatic play.
constexpr int kPlayTimeNeverStop = 6;

struct ProgramSettings {
    int m_nPlaySpeed = 4;  // step period is m_nPlaySpeed x 301 ms; 1 fastest, 10 slowest
    bool m_bAlwaysHint = true;
    bool m_bMinimizeToTray = false;
    bool m_bAlwaysOnTop = true;
    bool m_bAlwaysPlayAgain = true;
    int m_nPlayTime = kPlayTimeNeverStop;
    bool m_bPlaySoundOnStart = false;
    std::string m_strSoundFile = "Tallowin.wav";
    bool m_bFiveInARow = false;
    bool m_bUseBoosts = false;  // kept in the file and the dialog; nothing acts on it
    bool m_bCompleteGames = false;
    // The deeper search instead of the two-move one (Options > Deep search).
    bool m_bDeepSearch = false;
};

// Limit of automatic play in milliseconds for a play-time index, or 0 when the
// index sets no limit ("Never Stop", or a value outside the list).
long long PlayTimeLimitMs(int nPlayTime);
