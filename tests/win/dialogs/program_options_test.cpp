// The Program options dialog under Wine, run modally and driven with real
// clicks, drags and keys: what it shows when it opens (every control where
// its dialog units put it), the play-again and sound rules, the speed caption,
// Browse and Test, Default then Cancel, and OK writing the settings file.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "settings/config_win.h"
#include "settings/settings_file_win.h"
#include "settings/program_options_ids.h"
#include "settings/program_options_win.h"
#include "settings/settings_json.h"
#include "settings/sound_win.h"
#include "state/program_settings.h"
#include "tests/win/dialogs/dialog_driver.h"
#include "tests/win/input/desktop_lock.h"

namespace {

constexpr char kCaption[] = "Program options";

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's non-empty lines, without their line ends.
std::vector<std::string> FileLines(const std::string& path) {
    std::istringstream in(ReadFileBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool Checked(HWND box) {
    return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int Selection(HWND list) {
    return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
}

int SliderPos(HWND slider) {
    return static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ProgramOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strIni = CConfig().IniPath();
        DeleteFileA(m_strIni.c_str());
        SetCursorPos(1800, 1000);
    }

    void TearDown() override {
        m_run.reset();
        DeleteFileA(m_strIni.c_str());
    }

    // The sounds the dialog's test button played (the dialog runs on a thread
    // of its own).
    std::vector<std::string> Played() {
        std::lock_guard<std::mutex> lock(m_playedMutex);
        return m_played;
    }

    // Opens the dialog on m_settings as it stands.
    void Open() {
        m_run = std::make_unique<ModalDialog>(m_dlg, kCaption);
        ASSERT_NE(m_run->Window(), nullptr);
    }

    HWND Item(int id) const { return m_run->Item(id); }

    // Clicks OK or Cancel and waits for DoModal to return with it.
    void CloseWith(int id) {
        const HWND dlg = m_run->Window();
        ASSERT_TRUE(ClickWindow(Item(id), [&] { return !IsWindowVisible(dlg); }));
        ASSERT_TRUE(m_run->WaitClosed());
        EXPECT_EQ(m_run->Result(), id);
    }

    // Clicks a check box and waits for its tick to turn.
    bool Toggle(HWND box) {
        const bool was = Checked(box);
        return ClickWindow(box, [&] { return Checked(box) != was; });
    }

    // Drops the play-time list down and clicks one of its entries.
    void PickPlayTime(int index) {
        HWND list = Item(IDC_OPT_PLAY_TIME);
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(list, &info));
        ASSERT_TRUE(ClickWindow(list, [&] { return IsWindowVisible(info.hwndList) != FALSE; }));
        RECT item = {};
        SendMessageA(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&item), 2);
        // The list is a window of its own over the dialog, with the mouse.
        ASSERT_TRUE(ClickAndWait(
            {info.hwndList, CentreOf(item), Activation::Any},
            [&] { return IsWindowVisible(info.hwndList) == FALSE && Selection(list) == index; },
            [&] { return IsWindowVisible(info.hwndList) != FALSE; }));
    }

    // Drags the slider's thumb from where it is to a position: the thumb's
    // middle travels the channel less the thumb's width over the range.
    void DragSliderTo(int position) {
        HWND slider = Item(IDC_OPT_SPEED);
        RECT thumb = {};
        RECT channel = {};
        SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        const int travel = (channel.right - channel.left) - (thumb.right - thumb.left);
        const int start = SliderPos(slider);
        const int steps = position - start;
        MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
        const POINT from = CentreOf(thumb);
        EXPECT_TRUE(DragAndWait(
            {slider, from}, {from.x + steps * travel / (kPlaySpeedMax - kPlaySpeedMin), from.y},
            [&] { return SliderPos(slider) == position; },
            [&] { return SliderPos(slider) == start; }))
            << SliderPos(slider);
    }

    // Selects the whole edit with the keyboard and types over it.
    void TypeSoundFile(const std::string& text) {
        HWND dlg = m_run->Window();
        HWND edit = Item(IDC_OPT_SOUND_FILE);
        ASSERT_TRUE(ClickWindow(edit, [&] { return FocusWithin(dlg) == edit; }));
        ASSERT_TRUE(SelectAllText(edit));
        if (text.empty()) {
            ASSERT_TRUE(PressKeyIn(edit, VK_DELETE, [&] { return TextOf(edit).empty(); }));
        } else {
            ASSERT_TRUE(TypeInto(edit, text, text));
        }
    }

    DesktopLock m_lock;
    std::string m_strIni;
    ProgramSettings m_settings;
    std::mutex m_playedMutex;
    std::vector<std::string> m_played;
    CProgramOptions m_dlg{m_settings, nullptr, nullptr, [this](const std::string& path) {
                              std::lock_guard<std::mutex> lock(m_playedMutex);
                              m_played.push_back(path);
                          }};
    std::unique_ptr<ModalDialog> m_run;
};

struct ControlRow {
    const char* className;
    const char* text;
    int x, y, cx, cy;
    bool visible;
};

TEST_F(ProgramOptionsTest, OpensWithTheSettingsAndEveryControlInPlace) {
    m_settings.m_nPlaySpeed = 9;
    m_settings.m_bAlwaysHint = false;
    m_settings.m_bMinimizeToTray = true;
    m_settings.m_nPlayTime = 3;
    m_settings.m_bPlaySoundOnStart = true;
    m_settings.m_strSoundFile = "sounds\\ding.wav";
    m_settings.m_bFiveInARow = true;
    m_settings.m_bUseBoosts = true;
    Open();
    HWND dlg = m_run->Window();
    Sleep(300);
    SaveScreenshot(CaptureWindow(dlg), "options");

    EXPECT_EQ(TextOf(dlg), kCaption);
    RECT client = {};
    GetClientRect(dlg, &client);
    const RECT size = DialogUnits(dlg, 0, 0, 214, 204);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    // Every control of the template in its order, the hidden ones too.
    const ControlRow rows[] = {
        {"Button", "General", 7, 7, 83, 43, true},
        {"Button", "Always on top", 13, 16, 66, 10, true},
        {"Button", "Always hint", 13, 27, 66, 10, true},
        {"Button", "Minimize to tray", 13, 38, 71, 8, true},
        {"Button", "Auto play", 93, 7, 112, 43, true},
        {"Button", "Always play again", 99, 18, 79, 10, true},
        {"Static", "Play Time", 100, 33, 33, 10, true},
        {"ComboBox", "8 hour", 139, 31, 57, 60, true},
        {"Button", "Sound", 7, 52, 198, 39, true},
        {"Button", "Play sound on startup", 18, 61, 88, 10, true},
        {"Edit", "sounds\\ding.wav", 17, 74, 138, 12, true},
        {"Button", "", 162, 74, 15, 13, true},
        {"Button", "", 182, 74, 15, 13, true},
        {"Button", "Play Speed        9  ", 7, 95, 198, 28, true},
        {"msctls_trackbar32", "Slider1", 37, 104, 140, 14, true},
        {"Static", "fast", 21, 108, 14, 8, true},
        {"Static", "slow", 177, 108, 14, 8, true},
        {"Button", "Game play options", 7, 123, 94, 9, false},
        {"Button", "Use boosts", 109, 125, 8, 8, false},
        {"Button", "Badge options", 7, 131, 198, 45, true},
        {"Button", "Complete games by exiting  (Fast Rank Up)", 16, 142, 184, 10, true},
        {"Button", "Play for five in a row", 16, 158, 130, 10, true},
        {"Button", "OK", 23, 183, 50, 14, true},
        {"Button", "Default", 83, 183, 50, 14, true},
        {"Button", "Cancel", 143, 183, 50, 14, true},
    };
    const std::vector<HWND> children = ChildrenOf(dlg);
    ASSERT_EQ(children.size(), std::size(rows));
    for (size_t i = 0; i < children.size(); ++i) {
        const ControlRow& row = rows[i];
        HWND c = children[i];
        EXPECT_EQ(ClassOf(c), row.className) << row.text;
        EXPECT_EQ(TextOf(c), row.text) << i;
        EXPECT_EQ(IsWindowVisible(c) != FALSE, row.visible) << row.text;
        const RECT want = DialogUnits(dlg, row.x, row.y, row.cx, row.cy);
        const RECT got = ClientRectOf(dlg, c);
        EXPECT_EQ(got.left, want.left) << row.text;
        EXPECT_EQ(got.top, want.top) << row.text;
        EXPECT_EQ(got.right, want.right) << row.text;
        // A drop-down list's window is its closed part; 60 units is the list's.
        if (ClassOf(c) != "ComboBox") {
            EXPECT_EQ(got.bottom, want.bottom) << row.text;
        }
        const bool labelled = ClassOf(c) == "Static" || ClassOf(c) == "Button";
        if (row.visible && labelled && *row.text != '\0') {
            EXPECT_TRUE(TextFits(c)) << "cut off: " << row.text;
        }
    }

    EXPECT_TRUE(Checked(Item(IDC_OPT_ALWAYS_ON_TOP)));
    EXPECT_FALSE(Checked(Item(IDC_OPT_ALWAYS_HINT)));
    EXPECT_TRUE(Checked(Item(IDC_OPT_MINIMIZE_TO_TRAY)));
    EXPECT_TRUE(Checked(Item(IDC_OPT_ALWAYS_PLAY_AGAIN)));
    EXPECT_TRUE(Checked(Item(IDC_OPT_PLAY_SOUND)));
    EXPECT_TRUE(Checked(Item(IDC_OPT_USE_BOOSTS)));
    EXPECT_FALSE(Checked(Item(IDC_OPT_COMPLETE_GAMES)));
    EXPECT_TRUE(Checked(Item(IDC_OPT_FIVE_IN_A_ROW)));
    HWND list = Item(IDC_OPT_PLAY_TIME);
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 7);
    const char* entries[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                             "16 hour", "24 hour", "Never Stop"};
    for (int i = 0; i < 7; ++i) {
        char text[64] = {};
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, entries[i]);
    }
    EXPECT_EQ(Selection(list), 3);
    EXPECT_TRUE(IsWindowEnabled(list));
    HWND slider = Item(IDC_OPT_SPEED);
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 10);
    EXPECT_EQ(SliderPos(slider), 9);
    // Ticks at every position: eight between the two ends.
    EXPECT_EQ(SendMessageA(slider, TBM_GETNUMTICS, 0, 0), 10);
    for (int id : {IDC_OPT_SOUND_FILE, IDC_OPT_TEST_SOUND, IDC_OPT_BROWSE}) {
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    }
    EXPECT_NE(SendMessageA(Item(IDC_OPT_TEST_SOUND), BM_GETIMAGE, IMAGE_ICON, 0), 0);
    EXPECT_NE(SendMessageA(Item(IDC_OPT_BROWSE), BM_GETIMAGE, IMAGE_ICON, 0), 0);

    // The manifest's common controls version 6, which draw in the visual
    // style: only their buttons tell their ideal size.
    SIZE ideal = {};
    EXPECT_TRUE(SendMessageA(Item(IDOK), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));

    CloseWith(IDCANCEL);
    EXPECT_FALSE(FileExists(m_strIni));
}

TEST_F(ProgramOptionsTest, PlayTimeListOnlyWithPlayAgain) {
    // A limit in the file ticks play-again when it is loaded.
    WritePrivateProfileStringA("AUTO-PLAY", "PlayTime:", "3", m_strIni.c_str());
    WritePrivateProfileStringA("AUTO-PLAY", "AlwaysPlayAgain:", "0", m_strIni.c_str());
    LoadSettings(GameKeys::Skip, m_settings);
    Open();
    HWND box = Item(IDC_OPT_ALWAYS_PLAY_AGAIN);
    HWND list = Item(IDC_OPT_PLAY_TIME);
    EXPECT_TRUE(Checked(box));
    EXPECT_EQ(Selection(list), 3);
    EXPECT_EQ(TextOf(list), "8 hour");
    EXPECT_TRUE(IsWindowEnabled(list));

    // Unticked: "Never Stop", and no other choice.
    ASSERT_TRUE(Toggle(box));
    EXPECT_FALSE(IsWindowEnabled(list));
    EXPECT_EQ(Selection(list), 6);
    EXPECT_EQ(TextOf(list), "Never Stop");

    // Ticked again: the list can be used and still says "Never Stop".
    ASSERT_TRUE(Toggle(box));
    EXPECT_TRUE(IsWindowEnabled(list));
    EXPECT_EQ(Selection(list), 6);

    PickPlayTime(2);
    EXPECT_EQ(Selection(list), 2);
    EXPECT_TRUE(Checked(box));

    CloseWith(IDOK);
    const std::vector<std::string> lines = FileLines(m_strIni);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PlayTime:=2"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AlwaysPlayAgain:=1"), lines.end());
}

TEST_F(ProgramOptionsTest, SoundFileControlsFollowTheStartUpSoundAndTestPlaysTheEdit) {
    m_settings.m_bPlaySoundOnStart = true;
    Open();
    HWND box = Item(IDC_OPT_PLAY_SOUND);
    const int controls[] = {IDC_OPT_SOUND_FILE, IDC_OPT_TEST_SOUND, IDC_OPT_BROWSE};

    ASSERT_TRUE(Toggle(box));
    ASSERT_FALSE(Checked(box));
    for (int id : controls) {
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    }
    ASSERT_TRUE(Toggle(box));
    for (int id : controls) {
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    }

    // Test plays what the edit says now, unsaved, beside the program.
    TypeSoundFile("chime.wav");
    ASSERT_EQ(TextOf(Item(IDC_OPT_SOUND_FILE)), "chime.wav");
    ASSERT_TRUE(ClickWindow(Item(IDC_OPT_TEST_SOUND), [this] { return !Played().empty(); }));
    EXPECT_EQ(Played(), std::vector<std::string>{GetProgramFolder() + "\\chime.wav"});

    // An empty name plays nothing: once a later click has been taken (the
    // dialog takes them in order), the test's had no sound.
    TypeSoundFile("");
    ASSERT_EQ(TextOf(Item(IDC_OPT_SOUND_FILE)), "");
    ASSERT_TRUE(ClickWindow(Item(IDC_OPT_TEST_SOUND), [] { return true; }));
    ASSERT_TRUE(Toggle(Item(IDC_OPT_FIVE_IN_A_ROW)));
    EXPECT_EQ(Played().size(), 1u);

    CloseWith(IDCANCEL);
    EXPECT_FALSE(FileExists(m_strIni));
}

TEST_F(ProgramOptionsTest, SpeedSevenShownAndOkWritesTheFileInKeyOrder) {
    m_settings.m_bAlwaysHint = false;
    m_settings.m_bCompleteGames = true;
    m_settings.m_strSoundFile = "D:\\sounds\\ding.wav";
    Open();
    HWND slider = Item(IDC_OPT_SPEED);
    ASSERT_EQ(SliderPos(slider), 4);
    DragSliderTo(7);
    ASSERT_TRUE(WaitFor([&] { return SliderPos(slider) == 7; })) << SliderPos(slider);
    ASSERT_TRUE(WaitFor([&] {
        return TextOf(Item(IDC_OPT_SPEED_GROUP)) == "Play Speed        7  ";
    })) << TextOf(Item(IDC_OPT_SPEED_GROUP));
    ASSERT_TRUE(Toggle(Item(IDC_OPT_FIVE_IN_A_ROW)));
    ASSERT_TRUE(Checked(Item(IDC_OPT_FIVE_IN_A_ROW)));

    CloseWith(IDOK);
    std::string text;
    for (const std::string& line : FileLines(m_strIni)) {
        text += line + "\n";
    }
    EXPECT_EQ(text,
              "[SPEED]\nPlaySpeed:=7\n"
              "[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
              "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
              "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=D:\\sounds\\ding.wav\n"
              "[GAME]\nfiveinarow=1\nboosts=0\ncompletegames=1\n");
    // The dialog leaves the record to its caller, which loads what was saved,
    // the "GAME" keys with it.
    EXPECT_EQ(m_settings.m_nPlaySpeed, 4);
    LoadSettings(GameKeys::Read, m_settings);
    EXPECT_EQ(m_settings.m_nPlaySpeed, 7);
    EXPECT_TRUE(m_settings.m_bFiveInARow);
}

TEST_F(ProgramOptionsTest, NothingSelectedIsSavedAsMinusOne) {
    m_settings.m_nPlayTime = 9;
    m_settings.m_bAlwaysPlayAgain = true;
    Open();
    EXPECT_EQ(Selection(Item(IDC_OPT_PLAY_TIME)), -1);
    CloseWith(IDOK);
    const std::vector<std::string> lines = FileLines(m_strIni);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PlayTime:=-1"), lines.end());
}

TEST_F(ProgramOptionsTest, DefaultThenCancelChangesNothing) {
    for (const auto& line :
         std::vector<std::vector<const char*>>{{"SPEED", "PlaySpeed:", "9"},
                                               {"GENERAL", "AlwaysOnTop:", "0"},
                                               {"AUTO-PLAY", "PlayTime:", "1"},
                                               {"SOUND", "SoundFile:", "D:\\x.wav"}}) {
        ASSERT_TRUE(WritePrivateProfileStringA(line[0], line[1], line[2], m_strIni.c_str()));
    }
    LoadSettings(GameKeys::Skip, m_settings);
    m_settings.m_bPlaySoundOnStart = true;
    m_settings.m_bUseBoosts = true;
    m_settings.m_bMinimizeToTray = true;
    m_settings.m_bAlwaysHint = false;
    const std::string file = ReadFileBytes(m_strIni);
    Open();

    HWND slider = Item(IDC_OPT_SPEED);
    ASSERT_TRUE(ClickWindow(Item(IDC_OPT_DEFAULT), [&] { return SliderPos(slider) == 4; }));
    EXPECT_EQ(TextOf(Item(IDC_OPT_SPEED_GROUP)), "Play Speed        4  ");
    const struct {
        int id;
        bool checked;
    } boxes[] = {
        {IDC_OPT_ALWAYS_ON_TOP, true},     {IDC_OPT_ALWAYS_HINT, true},
        {IDC_OPT_MINIMIZE_TO_TRAY, false}, {IDC_OPT_ALWAYS_PLAY_AGAIN, true},
        {IDC_OPT_PLAY_SOUND, false},       {IDC_OPT_USE_BOOSTS, false},
        {IDC_OPT_COMPLETE_GAMES, false},   {IDC_OPT_FIVE_IN_A_ROW, false},
    };
    for (const auto& b : boxes) {
        EXPECT_EQ(Checked(Item(b.id)), b.checked) << b.id;
    }
    EXPECT_EQ(Selection(Item(IDC_OPT_PLAY_TIME)), 6);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_OPT_PLAY_TIME)));
    EXPECT_EQ(TextOf(Item(IDC_OPT_SOUND_FILE)), "Tallowin.wav");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPT_SOUND_FILE)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPT_BROWSE)));

    CloseWith(IDCANCEL);
    EXPECT_EQ(ReadFileBytes(m_strIni), file);
}

TEST_F(ProgramOptionsTest, BrowsePutsTheChosenPathInTheEditAtOnce) {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    const std::string chosen =
        std::string(tmp) + "tallowin-browse-" + std::to_string(GetCurrentProcessId()) + ".wav";
    std::ofstream(chosen, std::ios::binary) << "RIFF";
    m_settings.m_bPlaySoundOnStart = true;
    Open();
    HWND edit = Item(IDC_OPT_SOUND_FILE);

    // Cancelled: the edit keeps its text.
    HWND open = nullptr;
    auto opened = [&] { return (open = m_run->WaitForThreadWindow("Open", 0)) != nullptr; };
    ASSERT_TRUE(ClickWindow(Item(IDC_OPT_BROWSE), opened));
    Sleep(300);  // painted, for the picture
    SaveScreenshot(CaptureWindow(open), "options_browse");
    ASSERT_TRUE(PressKeyIn(open, VK_ESCAPE, [&] { return !IsWindow(open); }));
    EXPECT_EQ(TextOf(edit), "Tallowin.wav");

    // Chosen: the full path, in the edit while the dialog is still open.
    ASSERT_TRUE(ClickWindow(Item(IDC_OPT_BROWSE), opened));
    ASSERT_TRUE(SelectAllText(open));
    ASSERT_TRUE(TypeInto(open, chosen, chosen));
    ASSERT_TRUE(PressKeyIn(open, VK_RETURN, [&] { return !IsWindow(open); }));
    EXPECT_TRUE(WaitFor([&] { return TextOf(edit) == chosen; })) << TextOf(edit);
    EXPECT_TRUE(IsWindowVisible(m_run->Window()));

    CloseWith(IDCANCEL);
    EXPECT_FALSE(FileExists(m_strIni));
    DeleteFileA(chosen.c_str());
}

// The main window loads the two icons once and hands them over.
TEST(ProgramOptionsIcons, ButtonsShowTheIconsTheyAreGiven) {
    DesktopLock lock;
    auto load = [](int id) {
        return static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
    };
    // Any two icons of their own: the program's icon stands in for the play triangle.
    const UniqueIcon play(load(IDI_PROGRAM));
    const UniqueIcon folder(load(IDI_FOLDER));
    ASSERT_NE(play.Get(), nullptr);
    ASSERT_NE(folder.Get(), nullptr);
    const ProgramSettings settings;
    CProgramOptions dlg(settings, play.Get(), folder.Get());
    ModalDialog run(dlg, kCaption);
    ASSERT_NE(run.Window(), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(
                  SendMessageA(run.Item(IDC_OPT_TEST_SOUND), BM_GETIMAGE, IMAGE_ICON, 0)),
              play.Get());
    EXPECT_EQ(
        reinterpret_cast<HICON>(SendMessageA(run.Item(IDC_OPT_BROWSE), BM_GETIMAGE, IMAGE_ICON, 0)),
        folder.Get());
    const HWND window = run.Window();
    ASSERT_TRUE(PressKeyIn(window, VK_ESCAPE, [&] { return !IsWindowVisible(window); }));
    ASSERT_TRUE(run.WaitClosed());
    EXPECT_EQ(run.Result(), IDCANCEL);
}

}  // namespace
