// The sound played at start-up and by the options dialog's test button.
#pragma once

#include <functional>
#include <string>

#include "state/program_settings.h"

// What plays a sound file's path: empty is PlaySoundA; tests give their own
// to see what would be played. The default sound played in place of a file
// refused is the system's, whatever the player.
using SoundPlayer = std::function<void(const std::string& path)>;

// Plays the settings' sound file once, asynchronously, when the start-up
// sound is switched on and a file is named.
void PlayStartupSound(const ProgramSettings& settings);

// Plays a sound file (absolute, or relative to the program folder) once,
// asynchronously; an empty name plays nothing. A file on another computer,
// and one that cannot be found, gives the system's default sound.
void PlaySoundFile(const std::string& file, const SoundPlayer& player = {});
