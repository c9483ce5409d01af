// Decisions of the game window search on plain facts: the candidate filter,
// the lock's size check, the zoom reset's timing and the Chrome resize.
#include <gtest/gtest.h>

#include "screen/window_rules.h"

namespace {

WindowFacts Facts(const std::string& cls, const std::string& title, int w, int h) {
    WindowFacts f;
    f.visible = true;
    f.className = cls;
    f.title = title;
    f.outer = {100, 50, 100 + w, 50 + h};
    return f;
}

TEST(CandidateFilter, ClassTitleAndSize) {
    EXPECT_TRUE(IsCandidateWindow(Facts("Chrome_WidgetWin_1", "Korvane", 451, 401)));
    EXPECT_FALSE(IsCandidateWindow(Facts("Chrome_WidgetWin_1", "Korvane", 450, 401)));
    EXPECT_FALSE(IsCandidateWindow(Facts("Chrome_WidgetWin_1", "Korvane", 451, 400)));
    EXPECT_FALSE(IsCandidateWindow(Facts("Chrome_WidgetWin_1", "", 800, 600)));
    EXPECT_FALSE(IsCandidateWindow(Facts("Chrome_WidgetWin_1", "Microsoft Store", 800, 600)));
    EXPECT_FALSE(IsCandidateWindow(Facts("AnyClass", "The Microsoft Store app", 800, 600)));
    EXPECT_FALSE(IsCandidateWindow(Facts("MyButtonHost", "Korvane", 800, 600)));
    EXPECT_FALSE(IsCandidateWindow(Facts("Qt5QWindowIcon", "Korvane", 800, 600)));
    EXPECT_FALSE(IsCandidateWindow(Facts("#32770", "Korvane", 800, 600)));
    // With case: "button" is not "Button".
    EXPECT_TRUE(IsCandidateWindow(Facts("mybuttonhost", "Korvane", 800, 600)));
    WindowFacts hidden = Facts("MozillaWindowClass", "Korvane", 800, 600);
    hidden.visible = false;
    EXPECT_FALSE(IsCandidateWindow(hidden));
    WindowFacts minimized = Facts("MozillaWindowClass", "Korvane", 800, 600);
    minimized.minimized = true;
    EXPECT_FALSE(IsCandidateWindow(minimized));
}

TEST(WindowRules, SizeChangeAndZoomResetTiming) {
    EXPECT_FALSE(WindowSizeChanged({0, 0, 1000, 800}, {50, 60, 1050, 860}));
    EXPECT_TRUE(WindowSizeChanged({0, 0, 1001, 800}, {0, 0, 1000, 800}));
    EXPECT_TRUE(WindowSizeChanged({0, 0, 1000, 799}, {0, 0, 1000, 800}));

    EXPECT_TRUE(IsZoomResetDue(true, true, 13000, 10000, false));
    EXPECT_FALSE(IsZoomResetDue(true, true, 12999, 10000, false));
    EXPECT_FALSE(IsZoomResetDue(true, true, 13000, 10000, true));
    EXPECT_FALSE(IsZoomResetDue(true, false, 13000, 10000, false));
    EXPECT_FALSE(IsZoomResetDue(false, true, 13000, 10000, false));
    EXPECT_TRUE(IsZoomResetDue(true, true, 2900, 0xFFFFFF00u, false));  // across the wrap

    EXPECT_TRUE(IsZoomResetBrowser("IEFrame"));
    EXPECT_TRUE(IsZoomResetBrowser("Chrome_WidgetWin_1"));
    EXPECT_TRUE(IsZoomResetBrowser("MozillaWindowClass"));
    EXPECT_FALSE(IsZoomResetBrowser("Chrome_WidgetWin_0"));
}

TEST(WindowRules, ChromeResizeArithmetic) {
    struct Case {
        int pw, ph, ww, wh;
        bool call;
        int cx, cy;
    };
    const Case cases[] = {
        {900, 600, 916, 700, true, 859, 700},           {848, 580, 916, 700, true, 916 - 5, 720},
        {843, 600, 911, 720, true, 916, 720},           {848, 600, 916, 720, false, 0, 0},
        {700, 650, 800, 900, true, 800 + 148 - 5, 850},
    };
    for (const Case& c : cases) {
        int cx = 0;
        int cy = 0;
        EXPECT_EQ(ChromeResizeSize(c.pw, c.ph, c.ww, c.wh, cx, cy), c.call);
        if (c.call) {
            EXPECT_EQ(cx, c.cx);
            EXPECT_EQ(cy, c.cy);
        }
    }
}

}  // namespace
