// Playing the sound with PlaySoundA from the system's winmm.
#include "settings/sound_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "settings/config_win.h"
#include "settings/sound_path.h"
#include "win/system_library.h"

namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);

// winmm from the system folder only, looked up when a sound is played: a
// winmm.dll put beside the program is never loaded.
PlaySoundFn SystemPlaySound() {
    return LibraryFunction<PlaySoundFn>(LoadSystemLibrary("winmm.dll"), "PlaySoundA");
}

void Play(const SoundToPlay& sound, const SoundPlayer& player) {
    if (sound.kind == SoundKind::None) {
        return;
    }
    if (sound.kind == SoundKind::File && player) {
        player(sound.path);
        return;
    }
    const PlaySoundFn play = SystemPlaySound();
    if (play == nullptr) {
        return;
    }
    if (sound.kind == SoundKind::File) {
        // As a file only: a name is never taken for one of the system's sounds.
        play(sound.path.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    } else {
        play(reinterpret_cast<LPCSTR>(SND_ALIAS_SYSTEMDEFAULT), nullptr, SND_ALIAS_ID | SND_ASYNC);
    }
}

}  // namespace

void PlayStartupSound(const ProgramSettings& settings) {
    Play(StartupSound(settings, GetProgramFolder()), {});
}

void PlaySoundFile(const std::string& file, const SoundPlayer& player) {
    Play(SoundForFile(GetProgramFolder(), file), player);
}
