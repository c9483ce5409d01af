// The sound played at start-up and by the options dialog's test button.
#pragma once

#include <string>

// Plays the sound file of g_settings once, asynchronously, when the start-up
// sound is switched on and a file is named.
void PlayStartupSound();

// Plays a sound file (absolute, or relative to the program folder) once,
// asynchronously; an empty name plays nothing. A file that cannot be found
// gives the system's default sound.
void PlaySoundFile(const std::string& file);

// What plays a sound path instead of sndPlaySoundA, so that tests can see
// what would be played; null puts sndPlaySoundA back.
using SoundPlayer = void (*)(const std::string& path);
void SetSoundPlayer(SoundPlayer player);
