// The zoom reset beside a player at the keyboard, on real windows under Wine:
// keys typed while the reset is due stay plain keys (no Ctrl from ours), the
// reset waits for a quiet second and for every key to be let go, comes as one
// Ctrl+0, and a window that comes back to the front gets none again.
#include <gtest/gtest.h>

#include <string>

#include "screen/game_screen.h"
#include "screen/window_rules.h"
#include "tests/unit/screen/fixtures.h"
#include "tests/win/screen/test_windows.h"

namespace {

constexpr WORD kKeyW = 'W';
constexpr char kZoomReset[] = "c17 c48 ";
// The browser's own keys as the window records them: W without Ctrl.
constexpr char kPlainW[] = "87 ";
// The watch loop's pace, near enough.
constexpr unsigned kTickMs = 100;

void SendKey(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The keys but the player's plain W, in order: what the program sent.
std::string WithoutPlainW(const std::string& keys) {
    std::string rest;
    for (size_t at = 0; at < keys.size();) {
        const size_t end = keys.find(' ', at) + 1;
        const std::string key = keys.substr(at, end - at);
        if (key != kPlainW) {
            rest += key;
        }
        at = end;
    }
    return rest;
}

class ZoomResetTest : public ::testing::Test {
protected:
    // Watch-loop searches for ms milliseconds, with typing every typeEveryMs (0: none).
    void Watch(GameScreen& screen, unsigned ms, unsigned typeEveryMs = 0) {
        unsigned sinceKey = typeEveryMs;
        for (unsigned t = 0; t < ms; t += kTickMs) {
            if (typeEveryMs != 0 && sinceKey >= typeEveryMs) {
                SendKey(kKeyW, false);
                SendKey(kKeyW, true);
                sinceKey = 0;
            }
            Settle(kTickMs);
            sinceKey += kTickMs;
            screen.FindGameArea(m_options);
        }
        Settle(kTickMs);
    }

    ReadOptions m_options;
    PatternTemplates m_templates;
};

TEST_F(ZoomResetTest, WaitsForAQuietKeyboardAndComesOnceAsOneCtrlZero) {
    PictureWindow browser("Chrome_WidgetWin_1", "Korvane", 60, 40,
                          SolidImage(900, 700, MakeRgb(120, 120, 120)));
    ASSERT_TRUE(BringToFront(browser.Get()));
    GameScreen screen(m_templates);
    screen.FindGameArea(m_options);
    ASSERT_TRUE(screen.IsZoomResetPending());

    // Five seconds in front while the player types: the reset would be due
    // after three; every key stays a plain W and no Ctrl+0 comes.
    Watch(screen, 5000, 300);
    EXPECT_GE(Count(browser.Keys(), kPlainW), 10) << browser.Keys();
    EXPECT_EQ(WithoutPlainW(browser.Keys()), "") << browser.Keys();
    EXPECT_TRUE(screen.IsZoomResetPending());

    // A quiet second later it comes, whole.
    Watch(screen, 1500);
    EXPECT_FALSE(screen.IsZoomResetPending());
    EXPECT_EQ(WithoutPlainW(browser.Keys()), kZoomReset) << browser.Keys();

    // Another window in front for a moment, then the browser again for
    // longer than the delay: it had its reset.
    {
        PictureWindow other("TallowinOther", "Other", 200, 100, SolidImage(600, 500, 0));
        ASSERT_TRUE(BringToFront(other.Get()));
        Watch(screen, 500);
        EXPECT_EQ(screen.m_hGameWnd, other.Get());
    }
    ASSERT_TRUE(BringToFront(browser.Get()));
    Watch(screen, 4000);
    EXPECT_EQ(screen.m_hGameWnd, browser.Get());
    EXPECT_FALSE(screen.IsZoomResetPending());
    EXPECT_EQ(WithoutPlainW(browser.Keys()), kZoomReset) << browser.Keys();
}

TEST_F(ZoomResetTest, NotWhileAKeyIsHeldDown) {
    PictureWindow browser("Chrome_WidgetWin_1", "Korvane", 60, 40,
                          SolidImage(900, 700, MakeRgb(120, 120, 120)));
    ASSERT_TRUE(BringToFront(browser.Get()));
    GameScreen screen(m_templates);
    screen.FindGameArea(m_options);
    SendKey(kKeyW, false);
    // Held past the delay and the quiet second: a Ctrl now would make Ctrl+W.
    Watch(screen, 4500);
    const std::string held = browser.Keys();
    SendKey(kKeyW, true);
    EXPECT_EQ(WithoutPlainW(held), "") << held;
    EXPECT_TRUE(screen.IsZoomResetPending());
    Watch(screen, 1500);
    EXPECT_EQ(WithoutPlainW(browser.Keys()), kZoomReset) << browser.Keys();
}

}  // namespace
