// The bug report's folder name and report.txt: every part in its place, with
// Windows line ends whatever the parts used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/report_text.h"

namespace {

ReportTime SomeTime() {
    ReportTime t;
    t.nYear = 2024;
    t.nMonth = 1;
    t.nDay = 31;
    t.nHour = 9;
    t.nMinute = 5;
    t.nSecond = 7;
    return t;
}

bool HasBareLineFeed(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) {
            return true;
        }
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) {
            return true;
        }
    }
    return false;
}

TEST(ReportFolderName, DateAndTimeThenANumberForLaterReportsOfTheSameSecond) {
    EXPECT_EQ(ReportFolderName(SomeTime(), 0), "20240131-090507");
    EXPECT_EQ(ReportFolderName(SomeTime(), 1), "20240131-090507-2");
    EXPECT_EQ(ReportFolderName(SomeTime(), 9), "20240131-090507-10");
}

TEST(ReportText, LineEndsBecomeWindowsOnes) {
    EXPECT_EQ(ToWindowsLineEnds("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(ToWindowsLineEnds(""), "");
    EXPECT_EQ(ToWindowsLineEnds("\r\n\r\n"), "\r\n\r\n");
}

TEST(ReportText, HoldsEveryPartInOrder) {
    ReportContents c;
    c.time = SomeTime();
    c.strDescription = "The board was read wrong.\nSecond line.";
    c.strCallerText = "hlpmenu";
    c.strStatusLine = "Monitoring game... | 00:01:02 | Games: 3 | Screen: 13:10,20 | ";
    c.strGameWindow = "0x00010020 \"Korvane\" (class Chrome_WidgetWin_1) at 1,2 - 3,4";
    c.strSettingsPath = "C:\\Tool\\Tallowin.ini";
    c.bSettingsFound = true;
    c.strSettings = "[SPEED]\nPlaySpeed:=7";

    const std::string text = BuildReportText(c);

    const char* parts[] = {
        "Saved: 2024-01-31 09:05:07\r\n",
        "Description:\r\nThe board was read wrong.\r\nSecond line.\r\n",
        "Caller's text: hlpmenu\r\n",
        "Status line: Monitoring game... | 00:01:02 | Games: 3 | Screen: 13:10,20 | \r\n",
        "Game window: 0x00010020 \"Korvane\" (class Chrome_WidgetWin_1) at 1,2 - 3,4\r\n",
        "Settings file C:\\Tool\\Tallowin.ini:\r\n[SPEED]\r\nPlaySpeed:=7\r\n",
    };
    size_t at = 0;
    for (const char* part : parts) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\nin:\n"
                                            << text;
        at = found + std::string(part).size();
    }
    EXPECT_EQ(at, text.size()) << "nothing after the settings";
    EXPECT_FALSE(HasBareLineFeed(text));
}

TEST(ReportText, SaysWhatIsMissing) {
    ReportContents c;
    c.time = SomeTime();
    c.strGameWindow = "none given";
    c.strSettingsPath = "C:\\Tool\\Tallowin.ini";

    const std::string text = BuildReportText(c);

    EXPECT_NE(text.find("Description:\r\n(none given)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Game window: none given\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Tallowin.ini:\r\n(not found: every setting has its default)\r\n"),
              std::string::npos)
        << text;
}

TEST(ReportText, FoldersOfTheUserAreWrittenByTheirLabels) {
    const std::vector<HiddenFolder> folders = {
        {"C:\\Users\\Ann\\AppData\\Local\\Programs\\Tallowin", kProgramFolderLabel},
        {"C:\\Users\\Ann", kUserFolderLabel}};
    struct Case {
        const char* text;
        const char* hidden;
    };
    const Case cases[] = {
        {"C:\\Users\\Ann\\AppData\\Local\\Programs\\Tallowin\\Tallowin.ini",
         "<program folder>\\Tallowin.ini"},
        // without regard to case, as Windows names files
        {"SoundFile:=c:\\users\\ANN\\Music\\ding.wav", "SoundFile:=<user folder>\\Music\\ding.wav"},
        {"in \"C:\\Users\\Ann\"\r\nnext", "in \"<user folder>\"\r\nnext"},
        {"C:\\Users\\Ann", "<user folder>"},
        {"C:/Users/Ann/x", "C:/Users/Ann/x"},  // only as the system writes it
        // another folder whose name merely starts the same stays
        {"C:\\Users\\Anna\\x.wav", "C:\\Users\\Anna\\x.wav"},
        {"two: C:\\Users\\Ann\\a and C:\\Users\\Ann\\b", "two: <user folder>\\a and <user folder>\\b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HideFolders(c.text, folders), c.hidden) << c.text;
    }
    EXPECT_EQ(HideFolders("C:\\x", {{"", "<empty>"}}), "C:\\x");

    // In the report: the settings file's path and its contents alike.
    ReportContents r;
    r.time = SomeTime();
    r.strSettingsPath = "C:\\Users\\Ann\\AppData\\Local\\Programs\\Tallowin\\Tallowin.ini";
    r.bSettingsFound = true;
    r.strSettings = "[SOUND]\nSoundFile:=C:\\Users\\Ann\\Music\\ding.wav";
    r.hiddenFolders = folders;
    const std::string text = BuildReportText(r);
    EXPECT_NE(text.find("Settings file <program folder>\\Tallowin.ini:\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("SoundFile:=<user folder>\\Music\\ding.wav"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ann"), std::string::npos) << text;
}

TEST(ReportText, TheDialogListsWhatTheFolderWillHold) {
    const std::string found = ReportFolderContents({true, true, true});
    for (const char* file : {"report.txt", "game.bmp", "seen.png", "seen.json"}) {
        EXPECT_NE(found.find(file), std::string::npos) << file << " in " << found;
    }
    EXPECT_EQ(found.find("No game was found"), std::string::npos) << found;
    const std::string none = ReportFolderContents({false, true, false});
    EXPECT_NE(none.find("seen.json"), std::string::npos) << none;
    for (const char* file : {"game.bmp", "seen.png"}) {
        EXPECT_EQ(none.find(file), std::string::npos) << file << " in " << none;
    }
    EXPECT_NE(none.find("No game was found, so no picture of any window is taken."),
              std::string::npos)
        << none;
}

}  // namespace
