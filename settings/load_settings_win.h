// Filling g_settings from the settings file, and writing it (options dialog).
#pragma once

#include "state/program_settings.h"

class CConfig;

// Fills g_settings from "Tallowin.ini" beside the program. The "GAME" keys
// "fiveinarow" and "completegames" are read only once g_bOptionsChanged is set.
void LoadSettings();
// The same from the file of the given CConfig.
void LoadSettings(const CConfig& config);

// Writes all eleven keys of the record, in the file's order.
void SaveSettingsFile(const CConfig& config, const ProgramSettings& settings);
