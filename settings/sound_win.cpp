// Playing the sound file with sndPlaySoundA.
#include "settings/sound_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "settings/config_win.h"
#include "settings/sound_path.h"
#include "state/program_settings.h"

namespace {

SoundPlayer s_pfnPlayer = nullptr;

void PlayPath(const std::string& path) {
    if (path.empty()) {
        return;
    }
    if (s_pfnPlayer != nullptr) {
        s_pfnPlayer(path);
        return;
    }
    sndPlaySoundA(path.c_str(), SND_ASYNC);
}

}  // namespace

void PlayStartupSound() {
    PlayPath(StartupSoundPath(g_settings, GetProgramFolder()));
}

void PlaySoundFile(const std::string& file) {
    PlayPath(SoundPathToPlay(GetProgramFolder(), file));
}

void SetSoundPlayer(SoundPlayer player) {
    s_pfnPlayer = player;
}
