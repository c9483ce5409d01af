// The sound as Windows is asked to play it, under Wine: PlaySoundA from the
// system folder's winmm, a file always as a file (a name is never taken for
// one of the system's sounds), and a file on another computer refused for
// the system's default sound, so that nothing reaches for the network.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "settings/config_win.h"
#include "settings/sound_win.h"
#include "tests/win/support/import_hook.h"

namespace {

struct Played {
    std::string library;  // the file of the library PlaySoundA was taken from, lower case
    std::string file;     // empty for an alias
    bool defaultSound = false;
    DWORD flags = 0;
};

// The hooks' record: a hook is a plain function, so it lives here.
std::vector<Played> s_played;
std::string s_strLibrary;
ImportHook* s_pGetProcAddress = nullptr;

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

BOOL WINAPI RecordPlaySound(LPCSTR sound, HMODULE, DWORD flags) {
    Played p;
    p.library = s_strLibrary;
    p.flags = flags;
    if ((flags & SND_ALIAS_ID) == SND_ALIAS_ID) {
        p.defaultSound = reinterpret_cast<UINT_PTR>(sound) == SND_ALIAS_SYSTEMDEFAULT;
    } else {
        p.file = sound != nullptr ? sound : "";
    }
    s_played.push_back(p);
    return TRUE;
}

// Hands out the recorder for PlaySoundA and notes which library was asked.
FARPROC WINAPI WatchGetProcAddress(HMODULE module, LPCSTR name) {
    const auto original = reinterpret_cast<FARPROC(WINAPI*)(HMODULE, LPCSTR)>(
        s_pGetProcAddress->Original());
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0 && std::string(name) == "PlaySoundA") {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(module, path, MAX_PATH);
        s_strLibrary = LowerCase(path);
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordPlaySound));
    }
    return original(module, name);
}

std::string SystemWinmm() {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return LowerCase(std::string(folder) + "\\winmm.dll");
}

TEST(Sound, FilesAsFilesFromTheSystemWinmmAndANetworkPathGivesTheDefaultSound) {
    ImportHook hook("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&WatchGetProcAddress));
    ASSERT_TRUE(hook.IsActive());
    s_pGetProcAddress = &hook;
    const std::string folder = GetProgramFolder();
    constexpr DWORD kFileFlags = SND_FILENAME | SND_ASYNC;
    constexpr DWORD kDefaultFlags = SND_ALIAS_ID | SND_ASYNC;
    struct Case {
        bool on;
        const char* file;
        bool played;
        std::string expectedFile;
        DWORD flags;
    };
    const Case cases[] = {
        {true, "ding.wav", true, folder + "\\ding.wav", kFileFlags},
        {true, "SystemExit", true, folder + "\\SystemExit", kFileFlags},
        {true, "\\\\server\\share\\ding.wav", true, "", kDefaultFlags},
        {true, "//server/share/ding.wav", true, "", kDefaultFlags},
        {false, "ding.wav", false, "", 0},
        {true, "", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        s_played.clear();
        ProgramSettings settings;
        settings.m_bPlaySoundOnStart = c.on;
        settings.m_strSoundFile = c.file;
        PlayStartupSound(settings);
        ASSERT_EQ(s_played.size(), c.played ? 1u : 0u);
        if (!c.played) {
            continue;
        }
        const Played& p = s_played.front();
        EXPECT_EQ(p.library, SystemWinmm());
        EXPECT_EQ(p.flags, c.flags);
        EXPECT_EQ(p.file, c.expectedFile);
        EXPECT_EQ(p.defaultSound, c.expectedFile.empty());
    }
    // The options dialog's test button, on the same rule.
    s_played.clear();
    PlaySoundFile("\\\\server\\ding.wav");
    ASSERT_EQ(s_played.size(), 1u);
    EXPECT_TRUE(s_played.front().defaultSound);
    s_pGetProcAddress = nullptr;
}

}  // namespace
