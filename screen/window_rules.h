// Decisions of the game window search that need only plain facts about
// windows: which top-level windows may show the game, when the browser's zoom
// is reset, and how a Chrome window is sized so that its page is 848 x 600.
// GameScreen gathers the facts with Win32 calls and acts on the answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// The player's last key press or mouse move must be this long ago.
constexpr std::uint32_t kZoomResetQuietMs = 1000;

// What decides whether Ctrl+0 goes to the window now. Tick counts in ms.
struct ZoomResetFacts {
    bool pending = false;      // the window has not had its reset
    bool gameInFront = false;  // it is the foreground window
    std::uint32_t now = 0;
    std::uint32_t windowTick = 0;  // when the window was taken
    bool autoPlay = false;
    bool inputHeld = false;             // a key or mouse button is down
    std::uint32_t lastInputTick = 0;    // the last input of any kind
};

// Ctrl+0 is sent once to a window, after it has been in front for a while;
// never while the program plays (the keys would reach the game), nor while
// the player holds a key or a button or has just typed: the browser class is
// shared by other programs, and a key of the player's pressed with our Ctrl
// would be a shortcut (Ctrl+W closes a tab).
bool IsZoomResetDue(const ZoomResetFacts& facts);
bool IsZoomResetBrowser(const std::string& className);

// The windows that have had their zoom reset (or were passed over for it),
// so that a window that comes back is not reset again. Holds the last
// kZoomResetMemory windows; a window is its handle's value.
constexpr std::size_t kZoomResetMemory = 64;
class ZoomResetMemory {
public:
    bool Has(std::uintptr_t window) const;
    void Add(std::uintptr_t window);

private:
    std::vector<std::uintptr_t> m_windows;  // oldest first
};

constexpr const char* kChromeClass = "Chrome_WidgetWin_1";
constexpr const char* kChromePageClass = "Chrome_RenderWidgetHostHWND";
bool IsChromeWindow(const std::string& className);
// The new outer size for a Chrome window whose page area is pageW x pageH;
// false when the page already has the game's size.
bool ChromeResizeSize(int pageW, int pageH, int windowW, int windowH, int& cx, int& cy);
