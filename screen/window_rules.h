// Decisions of the game window search that need only plain facts about
// windows: which top-level windows may show the game, when the browser's zoom
// is reset, and how a Chrome window is sized so that its page is 848 x 600.
// GameScreen gathers the facts with Win32 calls and acts on the answers.
#pragma once

#include <cstdint>
#include <string>

#include "screen/pixel_types.h"

struct WindowFacts {
    bool visible = false;
    bool minimized = false;
    std::string title;      // at most 250 characters
    std::string className;  // at most 100 characters
    PixelRect outer;        // as GetWindowRect gives it: right and bottom exclusive
};

constexpr int kMaxTitleLength = 250;
constexpr int kMaxClassNameLength = 100;

// A window the game may be shown in: visible, not minimised, titled, of no
// class known to be something else, not the store, and large enough.
bool IsCandidateWindow(const WindowFacts& facts);

// The lock on the last anchor holds only while the window keeps its size.
bool WindowSizeChanged(const PixelRect& now, const PixelRect& before);

constexpr std::uint32_t kZoomResetDelayMs = 3000;
// Ctrl+0 is sent once per new window, after it has been in front for a while
// and never while the program plays: the keys would reach the game.
bool IsZoomResetDue(bool pending, bool gameInFront, std::uint32_t now, std::uint32_t windowTick,
                    bool autoPlay);
bool IsZoomResetBrowser(const std::string& className);

constexpr const char* kChromeClass = "Chrome_WidgetWin_1";
constexpr const char* kChromePageClass = "Chrome_RenderWidgetHostHWND";
bool IsChromeWindow(const std::string& className);
// The new outer size for a Chrome window whose page area is pageW x pageH;
// false when the page already has the game's size.
bool ChromeResizeSize(int pageW, int pageH, int windowW, int windowH, int& cx, int& cy);
