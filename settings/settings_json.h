// The settings record as one JSON object, for the diagnostics trace of the
// settings as loaded. Portable.
#pragma once

#include <string>

#include "settings/program_settings.h"

// Every field, in the file's key order, under readable names ("playSpeed",
// "alwaysHint", ..., "soundFile", ...). The sound file is 8-bit text of the
// system's code page: bytes from 0x80 up are written as \u00XX, so the object
// is always valid JSON whatever the code page.
std::string SettingsToJson(const ProgramSettings& settings);
