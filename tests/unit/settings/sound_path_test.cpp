// The program folder taken from the module path and the sound path rule.
#include <gtest/gtest.h>

#include "settings/sound_path.h"

namespace {

// Shift-JIS lead bytes: the trail byte of a two-byte character may be '\\'
// (0x95 0x5C is one such character).
bool IsShiftJisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

TEST(SoundPath, MakeSoundPath) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        // a drive letter: played as it stands
        {"C:\\Apps\\Tool", "D:\\sounds\\ding.wav", "D:\\sounds\\ding.wav"},
        {"C:\\Apps\\Tool", "D:ding.wav", "D:ding.wav"},
        // relative: joined to the program folder
        {"C:\\Apps\\Tool", "sounds\\ding.wav", "C:\\Apps\\Tool\\sounds\\ding.wav"},
        {"C:\\Apps\\Tool", "Tallowin.wav", "C:\\Apps\\Tool\\Tallowin.wav"},
        {"C:\\Apps\\Tool", "sounds/ding.wav", "C:\\Apps\\Tool\\sounds/ding.wav"},
        // no extension: no dot is added; a dot in a directory is no extension
        {"C:\\Apps\\Tool", "ding", "C:\\Apps\\Tool\\ding"},
        {"C:\\Apps\\Tool", "my.sounds\\ding", "C:\\Apps\\Tool\\my.sounds\\ding"},
        {"C:\\Apps\\Tool", ".wav", "C:\\Apps\\Tool\\.wav"},
        // the folder's separators: forward slashes turned, runs shrunk to one
        {"C:/Apps//Tool/", "ding.wav", "C:\\Apps\\Tool\\ding.wav"},
        {"C:\\Apps\\\\\\Tool\\\\", "ding.wav", "C:\\Apps\\Tool\\ding.wav"},
        {"C:\\", "ding.wav", "C:\\ding.wav"},
        // rooted without a drive: joined all the same
        {"C:\\Apps\\Tool", "\\sounds\\ding.wav", "C:\\Apps\\Tool\\\\sounds\\ding.wav"},
        // network shares keep their leading pair, as folder and as file
        {"\\\\server\\share\\Tool", "ding.wav", "\\\\server\\share\\Tool\\ding.wav"},
        {"//server/share//Tool", "ding.wav", "\\\\server\\share\\Tool\\ding.wav"},
        {"C:\\Apps\\Tool", "\\\\server\\sounds\\ding.wav", "\\\\server\\sounds\\ding.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeSoundPath(c.folder, c.file), c.expected) << c.folder << " + " << c.file;
    }
}

TEST(SoundPath, PlayedOnlyWhenSwitchedOnAndNamed) {
    struct Case {
        bool on;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {true, "sounds\\ding.wav", "C:\\Apps\\Tool\\sounds\\ding.wav"},
        {true, "D:\\ding.wav", "D:\\ding.wav"},
        {true, "", ""},
        {false, "ding.wav", ""},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_bPlaySoundOnStart = c.on;
        s.m_strSoundFile = c.file;
        EXPECT_EQ(StartupSoundPath(s, "C:\\Apps\\Tool"), c.expected) << c.on << " " << c.file;
    }
    // The options dialog's test button plays whatever is named, switched on or not.
    EXPECT_EQ(SoundPathToPlay("C:\\Apps\\Tool", "ding.wav"), "C:\\Apps\\Tool\\ding.wav");
    EXPECT_EQ(SoundPathToPlay("C:\\Apps\\Tool", ""), "");
}

TEST(SoundPath, FolderOfModulePath) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Apps\\Tool\\Tallowin.exe", "C:\\Apps\\Tool"},
        {"C:\\Tallowin.exe", "C:"},
        {"Tallowin.exe", ""},
        {"C:/Apps/Tool/Tallowin.exe", ""},  // only backslashes separate
        {"C:\\\x95\\\\Tallowin.exe", "C:\\\x95\\"},
        {"C:\\\x95\\", "C:"},
        {"C:\\Apps\\\x95", "C:\\Apps"},  // a lead byte at the very end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path, IsShiftJisLead), c.expected) << c.path;
    }
    // Without the code page's help the trail byte would be taken for a separator.
    EXPECT_EQ(FolderOfPath("C:\\\x95\\x.exe", nullptr), "C:\\\x95");
    EXPECT_EQ(FolderOfPath("C:\\\x95\\x.exe", IsShiftJisLead), "C:");
}
