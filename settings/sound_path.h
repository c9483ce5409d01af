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

// A path that starts with two separators: a file on another computer
// (\\server\share\...) or a device path. Windows would connect to that
// server at every start just to look for the file.
bool IsNetworkPath(const std::string& path);

enum class SoundKind {
    None,           // nothing is played
    File,           // the file at path
    SystemDefault,  // the system's default sound, in place of a file refused
};

struct SoundToPlay {
    SoundKind kind = SoundKind::None;
    std::string path;  // for File: absolute, or joined to the program folder
};

// What the start-up sound plays: nothing when it is switched off or no file
// is named, else as SoundForFile.
SoundToPlay StartupSound(const ProgramSettings& settings, const std::string& folder);

// What a named sound file plays: nothing for an empty name, the default sound
// for a network path, else the file (a name without a drive joined to the
// program folder). A file that cannot be found gives the default sound too,
// but that is the player's doing.
SoundToPlay SoundForFile(const std::string& folder, const std::string& file);
