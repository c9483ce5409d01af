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

TEST(SoundPath, PlayedOnlyWhenSwitchedOnAndNamedAndNeverFromAnotherComputer) {
    constexpr SoundKind kNone = SoundKind::None;
    constexpr SoundKind kFile = SoundKind::File;
    constexpr SoundKind kDefault = SoundKind::SystemDefault;
    struct Case {
        bool on;
        const char* folder;
        const char* file;
        SoundKind kind;
        const char* path;
    };
    const Case cases[] = {
        {true, "C:\\Apps\\Tool", "sounds\\ding.wav", kFile, "C:\\Apps\\Tool\\sounds\\ding.wav"},
        {true, "C:\\Apps\\Tool", "D:\\ding.wav", kFile, "D:\\ding.wav"},
        // a name with no path: a file beside the program, never a system sound
        {true, "C:\\Apps\\Tool", "SystemExit", kFile, "C:\\Apps\\Tool\\SystemExit"},
        {true, "C:\\Apps\\Tool", "", kNone, ""},
        {false, "C:\\Apps\\Tool", "ding.wav", kNone, ""},
        // another computer, however it is written: the default sound instead
        {true, "C:\\Apps\\Tool", "\\\\server\\share\\ding.wav", kDefault, ""},
        {true, "C:\\Apps\\Tool", "//server/share/ding.wav", kDefault, ""},
        {true, "C:\\Apps\\Tool", "\\/server\\ding.wav", kDefault, ""},
        {true, "C:\\Apps\\Tool", "\\\\?\\UNC\\server\\share\\ding.wav", kDefault, ""},
        {false, "C:\\Apps\\Tool", "\\\\server\\share\\ding.wav", kNone, ""},
        // a program run from a share plays the file beside it
        {true, "\\\\server\\share\\Tool", "ding.wav", kFile, "\\\\server\\share\\Tool\\ding.wav"},
    };
    for (const Case& c : cases) {
        ProgramSettings s;
        s.m_bPlaySoundOnStart = c.on;
        s.m_strSoundFile = c.file;
        const SoundToPlay sound = StartupSound(s, c.folder);
        EXPECT_EQ(sound.kind, c.kind) << c.on << " " << c.file;
        EXPECT_EQ(sound.path, c.path) << c.on << " " << c.file;
    }
    // The options dialog's test button plays whatever is named, switched on or not.
    EXPECT_EQ(SoundForFile("C:\\Apps\\Tool", "ding.wav").path, "C:\\Apps\\Tool\\ding.wav");
    EXPECT_EQ(SoundForFile("C:\\Apps\\Tool", "").kind, kNone);
    EXPECT_EQ(SoundForFile("C:\\Apps\\Tool", "\\\\server\\x.wav").kind, kDefault);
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
