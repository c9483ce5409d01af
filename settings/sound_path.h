// Where the program's files are: its folder taken from the module path, and
// the rule that turns the sound-file setting into the path that is played.
// Portable; the Win32 side (config_win.h, sound_win.h) feeds it.
#pragma once

#include <string>

#include "state/program_settings.h"

// Tells whether a byte of a narrow path starts a two-byte character in the
// system's code page; such a character's second byte may equal '\\'.
using LeadBytePredicate = bool (*)(unsigned char);

// The path up to, not including, its last backslash; empty when it has none.
// Backslash bytes inside two-byte characters do not count.
std::string FolderOfPath(const std::string& path, LeadBytePredicate isLeadByte);

// The path handed to the sound player: a file with a drive letter (or a UNC
// path) as it stands, anything else joined to the folder.
std::string MakeSoundPath(const std::string& folder, const std::string& file);

// The path the start-up sound plays from, or empty when nothing is to be
// played (sound switched off, or no file named).
std::string StartupSoundPath(const ProgramSettings& settings, const std::string& folder);

// The path a named sound file plays from, or empty when the name is empty.
std::string SoundPathToPlay(const std::string& folder, const std::string& file);
