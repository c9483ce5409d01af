// The About box under Wine, run modally and driven with real input: its
// controls where its dialog units put them, the notices in their small font,
// the two links painted in blue over their hidden statics, the hand cursor
// over them and the pages a click on each opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/about_dlg_win.h"
#include "app/about_ids.h"
#include "win/shell_open.h"
#include "tests/win/dialogs/dialog_driver.h"
#include "tests/win/input/desktop_lock.h"

namespace {

constexpr char kCaption[] = "About Korvane Ovrin";
constexpr unsigned kBlue = 0x0000FF;

HCURSOR CurrentCursor() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
}

class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetCursorPos(1800, 1000);
        m_run = std::make_unique<ModalDialog>(m_dlg, kCaption);
        ASSERT_NE(m_run->Window(), nullptr);
        Sleep(300);
    }

    void TearDown() override {
        m_run.reset();
    }

    // The addresses the dialog opened (it runs on a thread of its own).
    std::vector<std::string> Opened() {
        std::lock_guard<std::mutex> lock(m_openedMutex);
        return m_opened;
    }

    RECT LinkOnScreen(int id) const {
        RECT rc = {};
        GetWindowRect(m_run->Item(id), &rc);
        return rc;
    }

    DesktopLock m_lock;
    std::mutex m_openedMutex;
    std::vector<std::string> m_opened;
    // Takes the address instead of the browser.
    CAboutDlg m_dlg{[this](const std::string& url) {
        std::lock_guard<std::mutex> lock(m_openedMutex);
        m_opened.push_back(url);
    }};
    std::unique_ptr<ModalDialog> m_run;
};

TEST_F(AboutDlgTest, ControlsInPlaceAndNoticesInTheSmallFont) {
    HWND dlg = m_run->Window();
    SaveScreenshot(CaptureWindow(dlg), "about");
    RECT client = {};
    GetClientRect(dlg, &client);
    const RECT size = DialogUnits(dlg, 0, 0, 237, 140);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    struct Row {
        const char* className;
        int id;
        int x, y, cx, cy;
        bool visible;
    };
    const Row rows[] = {
        {"Static", -1, 11, 17, 20, 20, true},
        // Wider than 119 units, up to the OK button: the name and version
        // would not fit.
        {"Static", -1, 40, 10, 138, 8, true},
        {"Static", -1, 40, 25, 181, 25, true},
        {"Button", IDOK, 180, 7, 50, 14, true},
        {"Static", -1, 9, 51, 88, 8, true},
        {"Static", -1, 137, 51, 88, 8, true},
        {"Static", IDC_ABOUT_WEBSITE_LINK, 141, 61, 89, 11, false},
        {"Static", IDC_ABOUT_CONTACT_LINK, 7, 61, 110, 11, false},
        {"Static", IDC_ABOUT_WARNING, 7, 74, 223, 24, true},
        {"Static", IDC_ABOUT_TRADEMARKS, 7, 99, 223, 37, true},
    };
    const std::vector<HWND> children = ChildrenOf(dlg);
    ASSERT_EQ(children.size(), std::size(rows));
    for (size_t i = 0; i < children.size(); ++i) {
        const Row& row = rows[i];
        HWND c = children[i];
        EXPECT_EQ(ClassOf(c), row.className) << i;
        if (row.id != -1) {
            EXPECT_EQ(GetDlgCtrlID(c), row.id) << i;
        }
        EXPECT_EQ(IsWindowVisible(c) != FALSE, row.visible) << i;
        // The icon control takes its icon's size; only its corner is the template's.
        const RECT want = DialogUnits(dlg, row.x, row.y, row.cx, row.cy);
        const RECT got = ClientRectOf(dlg, c);
        EXPECT_EQ(got.left, want.left) << i;
        EXPECT_EQ(got.top, want.top) << i;
        if (i > 0) {
            EXPECT_EQ(got.right, want.right) << i;
            EXPECT_EQ(got.bottom, want.bottom) << i;
            EXPECT_TRUE(TextFits(c)) << "cut off: " << TextOf(c);
        }
    }
    EXPECT_EQ(TextOf(children[1]), "Korvane Ovrin 2.5 - Quammo version");
    EXPECT_EQ(TextOf(children[4]), "Contact");
    EXPECT_EQ(TextOf(children[5]), "Website");
    EXPECT_NE(SendMessageA(children[0], STM_GETICON, 0, 0), 0);

    for (int id : {IDC_ABOUT_WARNING, IDC_ABOUT_TRADEMARKS}) {
        HWND notice = m_run->Item(id);
        EXPECT_GT(TextOf(notice).size(), 40u) << id;
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(notice, WM_GETFONT, 0, 0));
        LOGFONTA lf = {};
        ASSERT_NE(GetObjectA(font, sizeof lf, &lf), 0) << id;
        EXPECT_EQ(lf.lfHeight, 11);
        EXPECT_EQ(lf.lfWidth, 5);
        EXPECT_EQ(lf.lfWeight, FW_EXTRALIGHT);
    }
    ASSERT_TRUE(ClickWindow(m_run->Item(IDOK), [&] { return !IsWindowVisible(dlg); }));
    ASSERT_TRUE(m_run->WaitClosed());
    EXPECT_EQ(m_run->Result(), IDOK);
}

TEST_F(AboutDlgTest, LinksPaintedInBlueOverTheirStatics) {
    HWND dlg = m_run->Window();
    const Picture shot = CaptureClient(dlg);
    auto blueIn = [&](const RECT& rc) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                n += shot.At(x, y) == kBlue;
            }
        }
        return n;
    };
    const RECT website = ClientRectOf(dlg, m_run->Item(IDC_ABOUT_WEBSITE_LINK));
    const RECT contact = ClientRectOf(dlg, m_run->Item(IDC_ABOUT_CONTACT_LINK));
    EXPECT_GT(blueIn(website), 30);
    EXPECT_GT(blueIn(contact), 30);
    // Text as wide as the addresses, centred: blue on both sides of the middle.
    const int mid = (website.left + website.right) / 2;
    EXPECT_GT(blueIn({website.left, website.top, mid, website.bottom}), 10);
    EXPECT_GT(blueIn({mid, website.top, website.right, website.bottom}), 10);
    // Nowhere else: the notices below and the heading above are not links.
    EXPECT_EQ(blueIn({0, website.bottom, shot.width, shot.height}), 0);
    EXPECT_EQ(blueIn({0, 0, shot.width, website.top}), 0);
}

TEST_F(AboutDlgTest, HandOverTheLinksAndAClickOpensTheirPages) {
    HWND dlg = m_run->Window();
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const RECT website = LinkOnScreen(IDC_ABOUT_WEBSITE_LINK);
    const RECT contact = LinkOnScreen(IDC_ABOUT_CONTACT_LINK);

    for (const RECT& link : {website, contact}) {
        MoveMouse(CentreOf(link));
        EXPECT_TRUE(WaitFor([&] { return CurrentCursor() == hand; }, 2000));
    }
    // Between the two links: the dialog's own arrow.
    RECT between = {contact.right, website.top, website.left, website.bottom};
    MoveMouse(CentreOf(between));
    EXPECT_TRUE(WaitFor([&] { return CurrentCursor() == arrow; }, 2000));

    // A click between them opens nothing: the dialog takes clicks in order,
    // so once the next one has opened its page, the list holds that page only.
    ASSERT_TRUE(ClickAndWait({dlg, CentreOf(between)}, [] { return true; }));
    auto opens = [&](POINT at, size_t count) {
        return ClickAndWait({dlg, at}, [&] { return Opened().size() >= count; });
    };
    ASSERT_TRUE(opens(CentreOf(website), 1));
    EXPECT_EQ(Opened(), std::vector<std::string>{kAboutWebsiteUrl});
    ASSERT_TRUE(opens({contact.left + 3, contact.bottom - 2}, 2));
    EXPECT_EQ(Opened(), (std::vector<std::string>{kAboutWebsiteUrl, kAboutContactUrl}));

    ASSERT_TRUE(PressKeyIn(dlg, VK_ESCAPE, [&] { return !IsWindowVisible(dlg); }));
    ASSERT_TRUE(m_run->WaitClosed());
    EXPECT_EQ(m_run->Result(), IDCANCEL);
    EXPECT_FALSE(IsWindow(dlg));
}

}  // namespace
