// Playing the sound file with sndPlaySoundA.
#include "settings/sound_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "settings/config_win.h"
#include "settings/sound_path.h"

namespace {

void PlayPath(const std::string& path, const SoundPlayer& player) {
    if (path.empty()) {
        return;
    }
    if (player) {
        player(path);
        return;
    }
    sndPlaySoundA(path.c_str(), SND_ASYNC);
}

}  // namespace

void PlayStartupSound(const ProgramSettings& settings) {
    PlayPath(StartupSoundPath(settings, GetProgramFolder()), {});
}

void PlaySoundFile(const std::string& file, const SoundPlayer& player) {
    PlayPath(SoundPathToPlay(GetProgramFolder(), file), player);
}
