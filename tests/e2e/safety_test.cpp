// Tallowin beside the player's own windows, end to end: a bug report holds a
// picture and a title only of the game's page, and none of another window
// when no game was found; the player's folders are written by their labels;
// messages another program sends with a forged pointer change nothing, while
// the commands it may post still work; and libraries come only from their own
// folders, never from beside the program or from the path.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_dlg_win.h"
#include "tests/win/support/sim_game.h"
#include "app/status_text.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/json_lines.h"
#include "tests/win/support/desktop.h"
#include "ui/skin_dialog.h"

namespace {

constexpr DWORD kWindowWaitMs = 10000;
// A report begins with a reading from cold of the whole window held: where
// no game is, every template is searched everywhere, for seconds (more than
// ten under Wine on a busy machine).
constexpr DWORD kReportWaitMs = 60000;
constexpr char kBugReportClass[] = "libBRDlg";
constexpr char kBugReportTitle[] = "Send Bug Report";
constexpr char kSavedTitle[] = "Bug Report Saved";
constexpr char kMessageBoxClass[] = "#32770";
constexpr char kChromePageClass[] = "Chrome_RenderWidgetHostHWND";
// The title of a window of the player's that must never reach a report.
constexpr char kPrivateTitle[] = "Inbox - ann.example@mail.example - Private";
// What the program's window procedure keeps its controls' objects under.
constexpr char kObjectProperty[] = "TallowinWindowObject";

HWND FindShown(const char* windowClass, const char* title) {
    const HWND wnd = FindWindowA(windowClass, title);
    return wnd != nullptr && IsWindowVisible(wnd) ? wnd : nullptr;
}

HWND WaitForShown(const char* windowClass, const char* title) {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindShown(windowClass, title)) != nullptr; }, kWindowWaitMs);
    return found;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The one folder below folder, or "" when there is none or more than one.
std::string OnlySubfolder(const std::string& folder) {
    std::vector<std::string> found;
    WIN32_FIND_DATAA data = {};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return "";
    }
    do {
        const std::string name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != "." &&
            name != "..") {
            found.push_back(folder + "\\" + name);
        }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found.size() == 1 ? found[0] : "";
}

class SafetyTest : public E2eTest {
protected:
    // Help > Submit a bug report, as a command another program may post, then
    // Send; the folder it saved, or "" (with the failure said).
    std::string SendBugReport(std::string* dialogText = nullptr) {
        PostMessageA(m_pApp->MainWindow(), WM_COMMAND, ID_BUG_REPORT, 0);
        HWND report = nullptr;
        WaitFor([&] { return (report = FindShown(kBugReportClass, kBugReportTitle)) != nullptr; },
                kReportWaitMs);
        if (report == nullptr) {
            ADD_FAILURE() << "no bug report window; trace:\n" << TraceText();
            return "";
        }
        if (dialogText != nullptr) {
            *dialogText = AllTexts(report);
        }
        PostMessageA(report, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        const HWND saved = WaitForShown(kMessageBoxClass, kSavedTitle);
        if (saved == nullptr) {
            ADD_FAILURE() << "the report was not saved";
            return "";
        }
        PostMessageA(saved, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (!WaitFor([&] { return !IsWindow(report); }, kWindowWaitMs)) {
            ADD_FAILURE() << "the report window stayed";
        }
        return OnlySubfolder(m_pApp->Folder() + "\\reports");
    }

    // The texts of a window's children, one per line.
    static std::string AllTexts(HWND wnd) {
        std::string text;
        for (HWND child = GetWindow(wnd, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            text += TextOf(child) + "\n";
        }
        return text;
    }

    std::string TraceText() const {
        std::string text;
        for (const std::string& line : m_pApp->Trace()) {
            text += line + "\n";
        }
        return text;
    }

    // The program still runs and its thread answers.
    bool Answers() const {
        DWORD_PTR result = 0;
        return !m_pApp->HasExited() &&
               SendMessageTimeoutA(m_pApp->MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                   kWindowWaitMs, &result) != 0;
    }
};

// No game anywhere, and the player's mail on top: the program holds that
// window (the topmost it could search) but the report holds no picture of it
// and not its title, only that no game was found, and what was looked for in
// words.
TEST_F(SafetyTest, AReportWithNoGameFoundHoldsNoPictureOrTitleOfAnotherWindow) {
    TestWindowOptions mail;
    mail.className = "Chrome_WidgetWin_1";
    mail.title = kPrivateTitle;
    mail.rect = kGameRect;
    mail.colour = RGB(240, 240, 250);
    mail.activate = true;
    TestWindow window(mail);
    ASSERT_NE(window.Handle(), nullptr);
    StartTallowin(TestSettings());
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::string state = m_pApp->StatusText(kStatePane);
            return state == kTextSearchingArea || state == kTextWaitingZoomReset;
        },
        kStartWaitMs))
        << m_pApp->StatusText(kStatePane);

    std::string dialog;
    const std::string folder = SendBugReport(&dialog);
    ASSERT_FALSE(folder.empty());
    // The dialog said what the folder would hold, and that no picture is taken.
    EXPECT_NE(dialog.find("No game was found, so no picture of any window is taken"),
              std::string::npos)
        << dialog;
    EXPECT_EQ(dialog.find("game.bmp"), std::string::npos) << dialog;

    const std::string text = ReadText(folder + "\\report.txt");
    EXPECT_EQ(text.find("Inbox"), std::string::npos) << text;
    EXPECT_EQ(text.find("ann.example"), std::string::npos) << text;
    EXPECT_NE(text.find("Game window: no game was found"), std::string::npos) << text;
    EXPECT_FALSE(FileExists(folder + "\\game.bmp"));
    EXPECT_FALSE(FileExists(folder + "\\seen.png"));
    // What was looked for, in words: the anchors' closest candidates.
    const std::string seen = ReadText(folder + "\\seen.json");
    EXPECT_EQ(JsonField(seen, "screen"), "0") << seen;
    EXPECT_NE(seen.find("\"explain\""), std::string::npos) << seen;
    EXPECT_EQ(seen.find("Inbox"), std::string::npos) << seen;
}

// The game found: the picture is the game window's size, but only its page
// shows: the title bar and the browser's bar above the page are black. The
// settings file's path names the program's folder by its label.
TEST_F(SafetyTest, AReportOfTheGameShowsOnlyItsPageAndNoFolderOfTheUser) {
    StartGame("--start 13 --seed 11");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    const std::string folder = SendBugReport();
    ASSERT_FALSE(folder.empty());

    const Picture picture = LoadBmpFile(folder + "\\game.bmp");
    ASSERT_EQ(picture.width, m_rcGame.right - m_rcGame.left);
    ASSERT_EQ(picture.height, m_rcGame.bottom - m_rcGame.top);
    const HWND page = FindWindowExA(m_hGame, nullptr, kChromePageClass, nullptr);
    ASSERT_NE(page, nullptr);
    RECT rc = {};
    GetWindowRect(page, &rc);
    OffsetRect(&rc, -m_rcGame.left, -m_rcGame.top);
    ASSERT_GT(rc.top, 0);
    int litOutside = 0;
    int litInside = 0;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            const bool inside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
            (inside ? litInside : litOutside) += picture.At(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(litOutside, 0);
    EXPECT_GT(litInside, (rc.right - rc.left) * (rc.bottom - rc.top) / 8);
    // What Tallowin saw is read from the same picture: the game's board.
    EXPECT_EQ(JsonField(ReadText(folder + "\\seen.json"), "screen"), "13");
    EXPECT_TRUE(FileExists(folder + "\\seen.png"));

    const std::string text = ReadText(folder + "\\report.txt");
    EXPECT_NE(text.find("Settings file <program folder>\\Tallowin.ini:"), std::string::npos)
        << text;
    EXPECT_EQ(text.find(m_pApp->Folder()), std::string::npos) << text;
    ExpectNoInputOutsideTheGame();
}

// A set of the process's environment variables, put back as they were when
// it goes: a program started meanwhile inherits them.
class EnvironmentChange {
public:
    void Set(const char* name, const std::string& value) {
        char old[32768] = "";
        const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
        m_saved.push_back({name, std::string(old, n < sizeof old ? n : 0), n != 0});
        SetEnvironmentVariableA(name, value.c_str());
    }
    std::string Get(const char* name) const {
        char value[32768] = "";
        const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
        return std::string(value, n < sizeof value ? n : 0);
    }
    ~EnvironmentChange() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            SetEnvironmentVariableA(it->name, it->had ? it->value.c_str() : nullptr);
        }
    }

private:
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> m_saved;
};

// Messages another program sends with pointers of its own making: a request
// to draw the AutoPlay button with a window of the sender's for its control,
// a change of scale with a bad rectangle, a second dialog start with a bad
// object. The program goes on and does nothing of them; the commands another
// program may post (the benches' AutoPlay and close) still work.
TEST_F(SafetyTest, ForgedPointersChangeNothingAndPostedCommandsStillWork) {
    StartGame("--start 13 --seed 11");
    StartTallowin(TestSettings());
    WaitUntilMonitoring();
    const HWND main = m_pApp->MainWindow();
    RECT before = {};
    GetWindowRect(main, &before);

    // A window of this program's, marked as if it were one of the program's
    // controls with an object at a bad address.
    TestWindowOptions options;
    options.rect = {1500, 900, 1600, 950};
    TestWindow forger(options);
    ASSERT_TRUE(SetPropA(forger.Handle(), kObjectProperty, reinterpret_cast<HANDLE>(0x10)));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kIdAutoPlay;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = forger.Handle();
    item.rcItem = {0, 0, 99, 32};
    DWORD_PTR drawn = 1;
    ASSERT_TRUE(SendMessageTimeoutA(main, WM_DRAWITEM, kIdAutoPlay, reinterpret_cast<LPARAM>(&item),
                                    SMTO_ABORTIFHUNG, kWindowWaitMs, &drawn));
    EXPECT_EQ(drawn, 0u) << "drawn for a window that is none of its controls";
    EXPECT_TRUE(Answers()) << "after WM_DRAWITEM";
    // The same about the button itself reaches it: the message does cross.
    DRAWITEMSTRUCT own = item;
    own.hwndItem = GetDlgItem(main, kIdAutoPlay);
    GetClientRect(own.hwndItem, &own.rcItem);
    ASSERT_TRUE(SendMessageTimeoutA(main, WM_DRAWITEM, kIdAutoPlay, reinterpret_cast<LPARAM>(&own),
                                    SMTO_ABORTIFHUNG, kWindowWaitMs, &drawn));
    EXPECT_EQ(drawn, static_cast<DWORD_PTR>(TRUE));
    constexpr UINT kDpiChanged = 0x02E0;
    constexpr LPARAM kBadAddress = 0x10;
    PostMessageA(main, kDpiChanged, MAKEWPARAM(96, 96), kBadAddress);
    EXPECT_TRUE(Answers()) << "after WM_DPICHANGED";
    PostMessageA(main, WM_INITDIALOG, 0, kBadAddress);
    EXPECT_TRUE(Answers()) << "after WM_INITDIALOG";
    RECT after = {};
    GetWindowRect(main, &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    // As bench/win/post_command posts them: the button's id alone, then a close.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(kIdAutoPlay, BN_CLICKED), 0);
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 1, kStepWaitMs));
    EXPECT_EQ(AutoPlaySwitches(m_pApp->Trace()).front(), "on:button");
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(kIdAutoPlay, BN_CLICKED), 0);
    ASSERT_TRUE(m_pApp->WaitForEvents("autoplay", 2, kStepWaitMs));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return m_pApp->HasExited(); }, kWindowWaitMs));
    EXPECT_EQ(CountEvents(m_pApp->Trace(), "exit"), 1);
}

// A winmm.dll beside the program (as a download folder may hold one), no
// companion.dll there and one on the path: the program plays its start-up
// sound with the system's winmm and runs without its companion, taking
// neither. Wine is told to prefer a winmm.dll it finds to its own, as
// Windows looks beside the program first.
TEST_F(SafetyTest, LibrariesComeOnlyFromTheirOwnFolders) {
    ProgramSettings settings = TestSettings();
    settings.m_bPlaySoundOnStart = true;
    settings.m_strSoundFile = "ding.wav";
    m_pApp = std::make_unique<TallowinApp>(settings);
    const std::string folder = m_pApp->Folder();
    const std::string onPath = folder + "\\on-path";
    ASSERT_TRUE(CreateDirectoryA(onPath.c_str(), nullptr));
    ASSERT_TRUE(DeleteFileA((folder + "\\companion.dll").c_str()));
    const std::string decoy = WindowsPath(TALLOWIN_DECOY_LIBRARY);
    ASSERT_TRUE(CopyFileA(decoy.c_str(), (folder + "\\winmm.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(decoy.c_str(), (onPath + "\\companion.dll").c_str(), FALSE));
    {
        EnvironmentChange environment;
        environment.Set("PATH", onPath + ";" + environment.Get("PATH"));
        const std::string overrides = environment.Get("WINEDLLOVERRIDES");
        environment.Set("WINEDLLOVERRIDES", overrides + (overrides.empty() ? "" : ";") + "winmm=n,b");
        ASSERT_TRUE(m_pApp->Start());
    }
    ASSERT_TRUE(m_pApp->WaitForEvents("settings", 1, kStartWaitMs));
    EXPECT_TRUE(Answers());
    const std::vector<std::string> missing = EventLines(m_pApp->Trace(), "companion missing");
    ASSERT_EQ(missing.size(), 1u) << TraceText();
    std::string escaped;  // the path as the trace writes it
    for (char c : folder + "\\companion.dll") {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    EXPECT_EQ(JsonField(missing.front(), "path"), escaped);
    EXPECT_FALSE(FileExists(folder + "\\decoy-loaded.txt"));
    EXPECT_FALSE(FileExists(onPath + "\\decoy-loaded.txt"));
}

}  // namespace
