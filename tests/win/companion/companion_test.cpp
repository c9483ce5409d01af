// companion.dll under Wine, as Tallowin.exe uses it: the help commands ask
// for the shipped help page at the right section, and the "Send Bug Report"
// dialog, driven by real clicks and keystrokes from another thread while the
// caller's own timers keep running, saves its report beside the program with
// a picture of the given window, or says in the dialog why it cannot.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "companion/companion.h"
#include "companion/companion_ids.h"
#include "companion/help_page.h"
#include "companion/report_text.h"
#include "tests/win/input/desktop_lock.h"
#include "tests/win/support/desktop.h"
#include "tests/win/support/window_actions.h"

namespace {

// What the program relies on, written out here rather than taken from the library.
constexpr char kDialogClass[] = "libBRDlg";
constexpr char kDialogTitle[] = "Send Bug Report";
constexpr char kSavedTitle[] = "Bug Report Saved";
constexpr DWORD kWaitMs = 10000;

constexpr COLORREF kGameColour = RGB(30, 160, 90);
constexpr RECT kGameRect = {100, 100, 400, 300};
constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMs = 100;

std::string ExeFolder() {
    char buf[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string path(buf, n);
    return path.substr(0, path.find_last_of('\\'));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HWND WaitForWindow(const char* cls, const char* title, DWORD ms = kWaitMs) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        HWND wnd = FindWindowA(cls, title);
        if (wnd != nullptr && IsWindowVisible(wnd)) {
            return wnd;
        }
        Sleep(50);
    }
    return nullptr;
}

bool WaitGone(HWND wnd, DWORD ms = kWaitMs) {
    const DWORD start = GetTickCount();
    while (IsWindow(wnd) && GetTickCount() - start < ms) {
        Sleep(50);
    }
    return !IsWindow(wnd);
}

// The dialog's controls are clicked once they can take it, until done.
bool ClickOn(HWND control, const std::function<bool()>& done) {
    return ClickAndWait(AtCentre(control), done);
}

// What the description edit holds after text was typed into it.
std::string AsTyped(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        out += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    }
    return out;
}

// What the driving thread saw; it always leaves no dialog open behind it.
struct Drive {
    bool bDialogFound = false;
    HWND hOwner = nullptr;
    bool bSavedBoxFound = false;
    std::string strSavedText;  // the saved-report message
    std::string strMessage;    // the dialog's own message line
    bool bStillOpenAfterSend = false;
    bool bClosed = false;
    bool bTyped = false;  // the description reads as typed
};

enum class Press { Send, Cancel, SendThenCancel };

// Types the description into the dialog and presses its buttons, as a user would.
Drive DriveDialog(const char* description, Press press) {
    Drive d;
    HWND dlg = WaitForWindow(kDialogClass, kDialogTitle);
    d.bDialogFound = dlg != nullptr;
    if (dlg == nullptr) {
        return d;
    }
    d.hOwner = GetWindow(dlg, GW_OWNER);
    const HWND edit = GetDlgItem(dlg, IDC_BR_DESCRIPTION);
    ClickOn(edit, [&] { return FocusWithin(dlg) == edit; });
    d.bTyped = TypeInto(edit, description, AsTyped(description));
    const HWND message = GetDlgItem(dlg, IDC_BR_MESSAGE);
    HWND box = nullptr;
    auto saved = [&] {
        box = FindWindowA("#32770", kSavedTitle);
        return box != nullptr && IsWindowVisible(box);
    };
    // Hidden first: a closed dialog is destroyed a while after.
    auto gone = [](HWND wnd) { return [wnd] { return !IsWindow(wnd) || !IsWindowVisible(wnd); }; };
    if (press == Press::Cancel) {
        ClickOn(GetDlgItem(dlg, IDCANCEL), gone(dlg));
    } else {
        // Saved (the message box), or not (the dialog's own message line).
        ClickOn(GetDlgItem(dlg, IDOK), [&] { return saved() || !TextHeld(message).empty(); });
    }
    if (press == Press::Send) {
        d.bSavedBoxFound = box != nullptr;
        if (box != nullptr) {
            for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                d.strSavedText += TextHeld(child) + "\n";
            }
            if (!ClickOn(GetDlgItem(box, IDOK), gone(box))) {
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
        }
    } else if (press == Press::SendThenCancel) {
        d.strMessage = TextHeld(message);
        d.bSavedBoxFound = box != nullptr;
        d.bStillOpenAfterSend = IsWindow(dlg) && IsWindowVisible(dlg);
        ClickOn(GetDlgItem(dlg, IDCANCEL), gone(dlg));
    }
    d.bClosed = WaitGone(dlg);
    if (!d.bClosed) {
        // Never leave the test's BugReport call waiting for ever.
        PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        WaitGone(dlg);
    }
    return d;
}

// A window of the test's own, filled with one colour: the "game".
class ColourWindow {
public:
    ColourWindow(const char* title, COLORREF colour, const RECT& rc)
        : m_hBrush(CreateSolidBrush(colour)) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = m_hBrush;
        wc.lpszClassName = "TallowinCompanionGame";
        UnregisterClassA(wc.lpszClassName, wc.hInstance);
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, title, WS_POPUP | WS_VISIBLE,
                                 rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        UpdateWindow(m_hWnd);
    }
    ~ColourWindow() {
        Destroy();
        UnregisterClassA("TallowinCompanionGame", GetModuleHandleA(nullptr));
        DeleteObject(m_hBrush);
    }
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;
    void Destroy() {
        if (m_hWnd != nullptr) {
            DestroyWindow(m_hWnd);
        }
    }
    HWND Get() const { return m_hWnd; }

private:
    HBRUSH m_hBrush;
    HWND m_hWnd = nullptr;
};

// Stands in for the program's main window: active when the report is asked
// for, with a timer that looks for the dialog as the watch loop does.
std::atomic<int> s_nTicksWithDialog{0};
std::atomic<int> s_nTicksWithout{0};

LRESULT CALLBACK WatchProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER && wp == kWatchTimer) {
        if (FindWindowA(kDialogClass, kDialogTitle) != nullptr) {
            ++s_nTicksWithDialog;
        } else {
            ++s_nTicksWithout;
        }
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

class WatchWindow {
public:
    WatchWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WatchProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = "TallowinCompanionMain";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700,
                                 100, 300, 300, nullptr, nullptr, wc.hInstance, nullptr);
        s_nTicksWithDialog = 0;
        s_nTicksWithout = 0;
        SetTimer(m_hWnd, kWatchTimer, kWatchMs, nullptr);
        for (int i = 0; i < 40 && GetForegroundWindow() != m_hWnd; ++i) {
            SetForegroundWindow(m_hWnd);
            PumpMessages(50);
        }
    }
    ~WatchWindow() {
        DestroyWindow(m_hWnd);
        UnregisterClassA("TallowinCompanionMain", GetModuleHandleA(nullptr));
    }
    WatchWindow(const WatchWindow&) = delete;
    WatchWindow& operator=(const WatchWindow&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// 24-bit .bmp pixel as 0x00BBGGRR (COLORREF order), or ~0u outside.
struct Bmp {
    int nWidth = 0;
    int nHeight = 0;
    int nBits = 0;
    std::string strBytes;
    size_t nOffset = 0;

    explicit Bmp(const std::string& file) : strBytes(file) {
        if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file[0] != 'B' ||
            file[1] != 'M') {
            return;
        }
        BITMAPFILEHEADER fh;
        BITMAPINFOHEADER ih;
        std::memcpy(&fh, file.data(), sizeof fh);
        std::memcpy(&ih, file.data() + sizeof fh, sizeof ih);
        nWidth = ih.biWidth;
        nHeight = ih.biHeight;
        nBits = ih.biBitCount;
        nOffset = fh.bfOffBits;
    }
    COLORREF At(int x, int y) const {
        const size_t stride = (static_cast<size_t>(nWidth) * 3 + 3) / 4 * 4;
        const size_t at = nOffset + stride * static_cast<size_t>(nHeight - 1 - y) + x * 3;
        if (at + 3 > strBytes.size()) {
            return ~0u;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(strBytes.data() + at);
        return RGB(p[2], p[1], p[0]);
    }
};

class Companion : public ::testing::Test {
protected:
    void SetUp() override {
        m_strFolder = ExeFolder();
        m_strReports = m_strFolder + "\\reports";
        m_strSettings = m_strFolder + "\\Tallowin.ini";
        Clean();
        CompanionSetStatusLine(nullptr);
    }
    void TearDown() override {
        Clean();
        CompanionSetOpenObserver(nullptr, nullptr);
    }
    void Clean() {
        std::error_code ec;
        std::filesystem::remove_all(m_strReports, ec);
        DeleteFileA(m_strSettings.c_str());
    }
    // The report folders made so far.
    std::vector<std::string> ReportFolders() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_strReports, ec)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // A report sent as a user sends it, with no window given; the name of the
    // folder it made (the one that was not there before), or "" if none.
    std::string SendAReport() {
        const std::vector<std::string> before = ReportFolders();
        Drive drive;
        std::thread driver([&] { drive = DriveDialog("", Press::Send); });
        BugReport("hlpmenu", nullptr);
        driver.join();
        EXPECT_TRUE(drive.bSavedBoxFound);
        for (const std::string& name : ReportFolders()) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                return name;
            }
        }
        return "";
    }
    std::string ReportText(const std::string& name) const {
        return ReadFile(m_strReports + "\\" + name + "\\report.txt");
    }

    DesktopLock m_lock;
    std::string m_strFolder;
    std::string m_strReports;
    std::string m_strSettings;
};

int RecordOpen(void* context, const char* address) {
    static_cast<std::vector<std::string>*>(context)->push_back(address);
    return 1;  // opened nothing: no browser under test
}

TEST_F(Companion, HelpCommandsOpenTheShippedPageAtTheirSections) {
    struct Command {
        void (*pfn)();
        const char* section;  // "" for the top of the page
    };
    const Command commands[] = {
        {&HelpFile, ""},
        {&Forum, "feedback"},
        {&RequestAFeature, "feature-requests"},
    };
    std::string page = m_strFolder + "\\" + kHelpPageName;
    std::string expected = "file:///" + page;
    for (char& c : expected) {
        c = c == '\\' ? '/' : c;
    }
    const std::string html = ReadFile(page);
    ASSERT_FALSE(html.empty()) << "the help page is not beside the program: " << page;

    std::vector<std::string> opened;
    CompanionSetOpenObserver(&RecordOpen, &opened);
    for (const Command& command : commands) {
        opened.clear();
        command.pfn();
        ASSERT_EQ(opened.size(), 1u) << command.section;
        const std::string fragment = *command.section ? std::string("#") + command.section : "";
        EXPECT_EQ(opened[0], expected + fragment);
        if (*command.section) {
            EXPECT_NE(html.find(std::string("id=\"") + command.section + "\""), std::string::npos)
                << "the page has no section " << command.section;
        }
    }
}

TEST_F(Companion, SendSavesDescriptionStatusSettingsAndPictureWhileTheCallerKeepsTicking) {
    ASSERT_TRUE(WritePrivateProfileStringA("SPEED", "PlaySpeed:", "7", m_strSettings.c_str()));
    const char status[] = "Monitoring game... | 00:01:02 | Games: 3 | Screen: 13:40,50 |  ";
    CompanionSetStatusLine(status);
    ColourWindow game("Korvane test game", kGameColour, kGameRect);
    WatchWindow main;
    PumpMessages(300);
    ASSERT_EQ(GetActiveWindow(), main.Get());

    // What the program saw, handed over as it is.
    const std::string seenJson = "{\"screen\": 13}\n";
    const unsigned char seenPng[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    CompanionSetSeen(seenJson.c_str(), seenPng, static_cast<int>(sizeof seenPng));

    Drive drive;
    std::thread driver([&] { drive = DriveDialog("crystals misread\nrow two", Press::Send); });
    BugReport("hlpmenu", game.Get());
    driver.join();

    ASSERT_TRUE(drive.bDialogFound);
    EXPECT_TRUE(drive.bTyped);
    EXPECT_EQ(drive.hOwner, main.Get()) << "owned by the caller's active window";
    ASSERT_TRUE(drive.bSavedBoxFound);
    EXPECT_TRUE(drive.bClosed);
    EXPECT_EQ(FindWindowA(kDialogClass, kDialogTitle), nullptr);
    // The caller's timers ran all along and saw the dialog, as the watch loop will.
    EXPECT_GE(s_nTicksWithDialog.load(), 3);

    const std::vector<std::string> folders = ReportFolders();
    ASSERT_EQ(folders.size(), 1u);
    const std::string& name = folders[0];
    ASSERT_EQ(name.size(), 15u) << name;
    for (size_t i = 0; i < name.size(); ++i) {
        EXPECT_TRUE(i == 8 ? name[i] == '-' : name[i] >= '0' && name[i] <= '9') << name;
    }
    const std::string folder = m_strReports + "\\" + name;
    EXPECT_NE(drive.strSavedText.find(folder), std::string::npos)
        << "the message says where: " << drive.strSavedText;

    const std::string report = ReadFile(folder + "\\report.txt");
    for (const std::string& part :
         {std::string("crystals misread\r\nrow two"), std::string("hlpmenu"), std::string(status),
          std::string("[SPEED]\r\nPlaySpeed:=7"), std::string("Korvane test game"),
          std::string("game.bmp"), std::string("seen.json"), std::string("seen.png")}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\nnot in:\n" << report;
    }
    EXPECT_EQ(ReadFile(folder + "\\seen.json"), seenJson);
    EXPECT_EQ(ReadFile(folder + "\\seen.png"),
              std::string(reinterpret_cast<const char*>(seenPng), sizeof seenPng));

    const Bmp bmp(ReadFile(folder + "\\game.bmp"));
    EXPECT_EQ(bmp.nBits, 24);
    ASSERT_EQ(bmp.nWidth, kGameRect.right - kGameRect.left);
    ASSERT_EQ(bmp.nHeight, kGameRect.bottom - kGameRect.top);
    for (const POINT& p : {POINT{0, 0}, POINT{150, 100}, POINT{299, 199}}) {
        EXPECT_EQ(bmp.At(p.x, p.y), kGameColour) << p.x << "," << p.y;
    }
}

TEST_F(Companion, AReportsFileInTheWaySaysSoInTheDialogWhichStays) {
    {
        std::ofstream blocker(m_strReports);
        blocker << "not a folder";
    }
    Drive drive;
    std::thread driver([&] { drive = DriveDialog("it broke", Press::SendThenCancel); });
    BugReport("hlpmenu", nullptr);
    driver.join();

    ASSERT_TRUE(drive.bDialogFound);
    EXPECT_TRUE(drive.bStillOpenAfterSend);
    EXPECT_FALSE(drive.bSavedBoxFound);
    EXPECT_NE(drive.strMessage.find("could not be saved"), std::string::npos) << drive.strMessage;
    EXPECT_NE(drive.strMessage.find(m_strReports), std::string::npos) << drive.strMessage;
    EXPECT_TRUE(drive.bClosed);
    EXPECT_EQ(ReadFile(m_strReports), "not a folder");
}

TEST_F(Companion, AWindowClosedBeforeTheReportGivesAReportWithoutPicture) {
    ColourWindow game("Korvane closed game", kGameColour, kGameRect);
    const HWND gone = game.Get();
    game.Destroy();

    // Only what was handed over is saved: here no picture of what was seen.
    CompanionSetSeen("{}", nullptr, 0);
    Drive drive;
    std::thread driver([&] { drive = DriveDialog("", Press::Send); });
    BugReport(nullptr, gone);
    driver.join();

    ASSERT_TRUE(drive.bSavedBoxFound);
    const std::vector<std::string> folders = ReportFolders();
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = m_strReports + "\\" + folders[0];
    const std::string report = ReadFile(folder + "\\report.txt");
    EXPECT_NE(report.find("(no longer exists)"), std::string::npos) << report;
    EXPECT_NE(report.find("(none given)"), std::string::npos) << report;
    EXPECT_NE(report.find("(not found"), std::string::npos) << "no settings file: " << report;
    EXPECT_EQ(GetFileAttributesA((folder + "\\game.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFile(folder + "\\seen.json"), "{}");
    EXPECT_EQ(GetFileAttributesA((folder + "\\seen.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Companion, WhatWasSeenGoesWithTheNextReportOnly) {
    const unsigned char seenPng[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    CompanionSetSeen("{\"screen\": 13}\n", seenPng, static_cast<int>(sizeof seenPng));
    const std::string first = SendAReport();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReadFile(m_strReports + "\\" + first + "\\seen.json"), "{\"screen\": 13}\n");

    // Nothing handed over since: the next report holds none of it.
    const std::string second = SendAReport();
    ASSERT_FALSE(second.empty());
    for (const char* file : {"seen.json", "seen.png"}) {
        EXPECT_EQ(GetFileAttributesA((m_strReports + "\\" + second + "\\" + file).c_str()),
                  INVALID_FILE_ATTRIBUTES)
            << file;
        EXPECT_EQ(ReportText(second).find(file), std::string::npos) << ReportText(second);
    }
}

// The name of the report folder for the local time `seconds` from now.
std::string FolderNameIn(int seconds) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    FILETIME file = {};
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER at = {};
    at.LowPart = file.dwLowDateTime;
    at.HighPart = file.dwHighDateTime;
    constexpr ULONGLONG kTicksPerSecond = 10000000;
    at.QuadPart += static_cast<ULONGLONG>(seconds) * kTicksPerSecond;
    file.dwLowDateTime = at.LowPart;
    file.dwHighDateTime = at.HighPart;
    SYSTEMTIME then = {};
    FileTimeToSystemTime(&file, &then);
    ReportTime time;
    time.nYear = then.wYear;
    time.nMonth = then.wMonth;
    time.nDay = then.wDay;
    time.nHour = then.wHour;
    time.nMinute = then.wMinute;
    time.nSecond = then.wSecond;
    return ReportFolderName(time, 0);
}

TEST_F(Companion, AReportInASecondThatHasOneAlreadyGetsAFolderOfItsOwn) {
    // A report already saved in each second the next one may be sent in.
    constexpr int kSecondsAhead = 60;
    ASSERT_TRUE(CreateDirectoryA(m_strReports.c_str(), nullptr));
    std::vector<std::string> taken;
    for (int i = 0; i < kSecondsAhead; ++i) {
        taken.push_back(FolderNameIn(i));
        ASSERT_TRUE(CreateDirectoryA((m_strReports + "\\" + taken.back()).c_str(), nullptr));
    }
    const std::string name = SendAReport();
    ASSERT_GT(name.size(), 2u);
    const std::string plain = name.substr(0, name.size() - 2);
    EXPECT_EQ(name.substr(name.size() - 2), "-2") << name;
    EXPECT_NE(std::find(taken.begin(), taken.end(), plain), taken.end()) << name;
    EXPECT_FALSE(ReportText(name).empty());
    // The earlier report's folder is left as it was.
    EXPECT_TRUE(std::filesystem::is_empty(m_strReports + "\\" + plain)) << plain;
}

TEST_F(Companion, TheSettingsFileIsCopiedUpTo64KiB) {
    constexpr size_t kLimit = 64 * 1024;
    constexpr char kCut[] = "(cut: the file is longer)";
    struct Case {
        size_t size;
        bool cut;
    };
    for (const Case& c : {Case{kLimit, false}, Case{kLimit + 1, true}}) {
        SCOPED_TRACE(c.size);
        Clean();
        // A line of 'a' whose 64 KiBth byte is 'Z' and whose next one is 'Y'.
        std::string settings = std::string(kLimit - 1, 'a') + 'Z';
        settings += std::string(c.size - kLimit, 'Y');
        std::ofstream(m_strSettings, std::ios::binary) << settings;
        const std::string name = SendAReport();
        ASSERT_FALSE(name.empty());
        const std::string report = ReportText(name);
        // All of the first 64 KiB, nothing after it.
        const size_t run = report.find(std::string(kLimit - 1, 'a') + 'Z');
        ASSERT_NE(run, std::string::npos);
        EXPECT_EQ(report.find('Y'), std::string::npos);
        EXPECT_EQ(report.find(kCut) != std::string::npos, c.cut) << report.substr(run + kLimit);
    }
}

TEST_F(Companion, CancelSavesNothing) {
    Drive drive;
    std::thread driver([&] { drive = DriveDialog("never mind", Press::Cancel); });
    BugReport("hlpmenu", nullptr);
    driver.join();

    ASSERT_TRUE(drive.bDialogFound);
    EXPECT_TRUE(drive.bClosed);
    EXPECT_EQ(GetFileAttributesA(m_strReports.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
