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

    // The window in front for 3 s, the player's last input 1 s ago.
    ZoomResetFacts due;
    due.pending = true;
    due.gameInFront = true;
    due.now = 13000;
    due.windowTick = 10000;
    due.lastInputTick = 12000;
    struct Case {
        const char* name;
        void (*change)(ZoomResetFacts&);
        bool due;
    };
    const Case cases[] = {
        {"as it stands", [](ZoomResetFacts&) {}, true},
        {"in front 1 ms short", [](ZoomResetFacts& f) { f.now = 12999; f.lastInputTick = 11000; },
         false},
        {"automatic play", [](ZoomResetFacts& f) { f.autoPlay = true; }, false},
        {"not in front", [](ZoomResetFacts& f) { f.gameInFront = false; }, false},
        {"already reset", [](ZoomResetFacts& f) { f.pending = false; }, false},
        {"a key or button held", [](ZoomResetFacts& f) { f.inputHeld = true; }, false},
        {"typed 999 ms ago", [](ZoomResetFacts& f) { f.lastInputTick = 12001; }, false},
        {"typed just now", [](ZoomResetFacts& f) { f.lastInputTick = 13000; }, false},
        {"across the wrap",
         [](ZoomResetFacts& f) { f.now = 2900; f.windowTick = 0xFFFFFF00u; f.lastInputTick = 1900; },
         true},
        {"typed just before the wrap",
         [](ZoomResetFacts& f) { f.now = 500; f.windowTick = 0xFFFFF000u; f.lastInputTick = 0xFFFFFF00u; },
         false},
    };
    for (const Case& c : cases) {
        ZoomResetFacts f = due;
        c.change(f);
        EXPECT_EQ(IsZoomResetDue(f), c.due) << c.name;
    }

    EXPECT_TRUE(IsZoomResetBrowser("IEFrame"));
    EXPECT_TRUE(IsZoomResetBrowser("Chrome_WidgetWin_1"));
    EXPECT_TRUE(IsZoomResetBrowser("MozillaWindowClass"));
    EXPECT_FALSE(IsZoomResetBrowser("Chrome_WidgetWin_0"));
}

TEST(WindowRules, ZoomResetOncePerWindowWithinTheMemory) {
    ZoomResetMemory memory;
    memory.Add(0x10);
    memory.Add(0x20);
    memory.Add(0x10);  // a window that came back
    EXPECT_TRUE(memory.Has(0x10));
    EXPECT_TRUE(memory.Has(0x20));
    EXPECT_FALSE(memory.Has(0x30));
    // Past its size the oldest window is forgotten, and only that one.
    for (std::uintptr_t w = 0x100; w < 0x100 + kZoomResetMemory - 2; ++w) {
        memory.Add(w);
    }
    EXPECT_TRUE(memory.Has(0x10));
    memory.Add(0x999);
    EXPECT_FALSE(memory.Has(0x10));
    EXPECT_TRUE(memory.Has(0x20));
    EXPECT_TRUE(memory.Has(0x999));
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
