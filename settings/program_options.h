// The Program options dialog's rules, apart from its window: the texts of the
// play-time list, the speed caption, and how the dialog's values move when
// the user ticks or unticks "Always play again", picks a play time or presses
// Default. Portable; program_options_win.cpp carries them to the controls.
#pragma once

#include <string>

#include "settings/program_settings.h"

// The play-time list's entries, in list order: entry i is play-time index i.
inline constexpr int kPlayTimeEntries = kPlayTimeNeverStop + 1;
extern const char* const g_szPlayTimeTexts[kPlayTimeEntries];

// The list's selection index when nothing is selected.
inline constexpr int kNoSelection = -1;

// The caption of the "Play Speed" group: the words, eight spaces, the slider's
// position and two spaces.
std::string SpeedCaption(int nPosition);

// The values the dialog shows while it is open, in the record's shape: the
// check boxes and the edit as their fields, m_nPlaySpeed as the slider's
// position and m_nPlayTime as the list's selection (kNoSelection for none).
// Only OK makes them lasting; until then they are the dialog's own copies.
struct OptionsForm {
    ProgramSettings m_values;

    // What the dialog shows when it opens: a play-time index outside the list
    // selects nothing, a play speed outside 1..10 puts the slider at 4.
    static OptionsForm FromSettings(const ProgramSettings& settings);

    // Default: every value as the file gives it when its key is missing.
    void SetDefaults();
    // "Always play again" was just read from its check box; bWasTicked is what
    // it was before. Unticking it switches the list to "Never Stop": a play
    // time is a limit only while new games start by themselves.
    void PlayAgainChanged(bool bWasTicked);
    // The user picked entry nIndex of the list; choosing a limit ticks
    // "Always play again", as loading the file would.
    void PlayTimeSelected(int nIndex);

    bool IsPlayTimeListEnabled() const { return m_values.m_bAlwaysPlayAgain; }
    // The sound-file edit and its test and browse buttons.
    bool IsSoundFileEnabled() const { return m_values.m_bPlaySoundOnStart; }
};
