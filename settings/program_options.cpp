// The Program options dialog's rules.
#include "settings/program_options.h"

#include <cstdio>

const char* const g_szPlayTimeTexts[kPlayTimeEntries] = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop",
};

std::string SpeedCaption(int nPosition) {
    char text[64];
    std::snprintf(text, sizeof(text), "Play Speed        %d  ", nPosition);
    return text;
}

OptionsForm OptionsForm::FromSettings(const ProgramSettings& settings) {
    OptionsForm form;
    form.m_values = settings;
    if (settings.m_nPlayTime < 0 || settings.m_nPlayTime >= kPlayTimeEntries) {
        form.m_values.m_nPlayTime = kNoSelection;
    }
    if (settings.m_nPlaySpeed < kPlaySpeedMin || settings.m_nPlaySpeed > kPlaySpeedMax) {
        form.m_values.m_nPlaySpeed = ProgramSettings().m_nPlaySpeed;
    }
    return form;
}

void OptionsForm::SetDefaults() {
    // The record's static defaults are also the key table's defaults for
    // missing keys (settings_keys.h), so Default and a missing file agree.
    m_values = ProgramSettings();
}

void OptionsForm::PlayAgainChanged(bool bWasTicked) {
    if (bWasTicked && !m_values.m_bAlwaysPlayAgain) {
        m_values.m_nPlayTime = kPlayTimeNeverStop;
    }
}

void OptionsForm::PlayTimeSelected(int nIndex) {
    m_values.m_nPlayTime = nIndex;
    m_values.m_bAlwaysPlayAgain = true;
}
