// CProgramOptions: the modal "Program options" dialog (template 130) in which
// the user edits the settings. It fills its controls from the record it is
// given and keeps its own copies of the values while it is open; only OK
// writes them to the settings file, and the caller then reloads its record
// from the file. Cancel changes nothing.
#pragma once

#include <windows.h>

#include "settings/program_options.h"
#include "settings/sound_win.h"
#include "win/dialog.h"
#include "win/gdi.h"

class CProgramOptions : public CDialogBase {
public:
    // The 16 x 16 icons of the test and browse buttons, as the main window
    // keeps them; for a null one the dialog loads its own copy. player plays
    // the test button's sound (empty: the system's player).
    explicit CProgramOptions(const ProgramSettings& settings, HICON hIconPlay = nullptr,
                             HICON hIconFolder = nullptr, SoundPlayer player = {});

    // DoModal(parent) and Create(parent) as every CDialogBase; DoModal ends
    // with IDOK or IDCANCEL.

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    bool OnCommand(int id, int code);
    void LoadControls();
    void UpdateSpeedCaption();
    void ApplySoundEnable();
    void ApplyPlayAgainRule();
    void OnPlayTimeSelChange();
    void OnBrowse();
    void OnTest();
    void OnDefault();
    void OnOK();
    void SaveSettings();
    // true: controls to m_form; false: m_form to controls.
    void UpdateData(bool bSaveAndValidate);

    const ProgramSettings& m_settings;
    SoundPlayer m_pfnPlayer;
    OptionsForm m_form;
    UniqueIcon m_ownIconPlay;
    UniqueIcon m_ownIconFolder;
    HICON m_hIconPlay;
    HICON m_hIconFolder;
};
