// The settings file: the record read from it (at start, and after the
// options dialog was accepted) and written to it (the options dialog's OK).
#pragma once

#include "settings/program_settings.h"

class CConfig;

// When the "GAME" keys "fiveinarow" and "completegames" are read: not at
// start, only once the options dialog has been accepted.
enum class GameKeys { Skip, Read };

// Fills settings from "Tallowin.ini" beside the program.
void LoadSettings(GameKeys gameKeys, ProgramSettings& settings);
// The same from the file of the given CConfig.
void LoadSettings(const CConfig& config, GameKeys gameKeys, ProgramSettings& settings);

// Writes the options dialog's eleven keys of the record, in the file's order.
void SaveSettingsFile(const CConfig& config, const ProgramSettings& settings);
// Writes the menu's Deep search key alone.
void SaveDeepSearch(const CConfig& config, const ProgramSettings& settings);
