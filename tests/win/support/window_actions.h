// Acting on a program's windows from a test as a user does, but only when the
// window can take it, and checking that it did. On a loaded machine input sent
// at once is now and then lost: a click sent while the window that should
// take it is not yet in front, while a menu that has just closed still holds
// the mouse, while another window still lies over the point, or a press that
// Wine delivers where the cursor was before its last move. So each action
// here waits until the window is ready (its top-level window active when the
// action needs it, no menu, window move or mouse capture under way on its
// thread or the foreground's, the window itself under the point, its thread
// answering a message), sends the input with the position in every event,
// and waits for the effect the caller names. A click whose effect did not
// come, once the thread has answered since, is sent again only while the
// state is still what it was before it (three clicks in all): a click taken
// late is never doubled. Keys go only to the control that has the keyboard
// focus where the caller expects it, and typed text is read back.
//
// Used by every click and key of tests/e2e, tests/win and the companion's
// tests; the plain gestures of desktop.h remain for what a test examines as
// input itself (a button held still, a double click, a drag's path).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Bounds of the waits: each normally ends within a few hundred milliseconds.
constexpr DWORD kReadyWaitMs = 10000;
constexpr DWORD kEffectWaitMs = 15000;

enum class MouseButton { Primary, Secondary };

// Whether the action needs the target's top-level window to be the active,
// foreground window (keys, and clicks in dialogs), or whether the click may
// activate it (a click on a window beside the one in front, a tray icon).
enum class Activation { Any, Active };

struct ClickTarget {
    // The window that is to take the click: the one at `at`, or one holding it.
    HWND window = nullptr;
    POINT at = {0, 0};  // screen coordinates
    Activation activation = Activation::Active;
    MouseButton button = MouseButton::Primary;
    // The window whose thread carries the click out, when another program's
    // window passes it on (a tray icon tells its program); null: window's own.
    HWND answerer = nullptr;
};

// The window's middle as a target.
ClickTarget AtCentre(HWND window, Activation activation = Activation::Active);

// What the desktop and the window's thread are doing, for failure messages:
// the foreground window, the thread's active, focus, capture and menu owner,
// the window under at, the cursor.
std::string InputStateOf(HWND window, POINT at);

// Waits until the target can take a click at its point; false (and the state
// printed) when it did not within timeoutMs.
bool WaitUntilReady(const ClickTarget& target, DWORD timeoutMs = kReadyWaitMs);

// Clicks the target once it is ready and waits for done. A click after which
// done did not come, while unchanged still held, is sent again (three in all);
// unchanged defaults to !done. True once done held within timeoutMs.
bool ClickAndWait(const ClickTarget& target, const std::function<bool()>& done,
                  const std::function<bool()>& unchanged = {}, DWORD timeoutMs = kEffectWaitMs);

// A drag with the primary button from the target's point to `to`, under the
// same rules as a click.
bool DragAndWait(const ClickTarget& from, POINT to, const std::function<bool()>& done,
                 const std::function<bool()>& unchanged = {}, DWORD timeoutMs = kEffectWaitMs);

// A key (with a modifier key held, VK_SHIFT or VK_CONTROL, when one is given)
// for the control that has the keyboard focus within `window` (the window
// itself or one of its children), once the window's top-level window is
// active and ready; true once done holds. Keys are not repeated: a second
// Escape or Enter would reach the next window.
bool PressKeyIn(HWND window, WORD virtualKey, const std::function<bool()>& done,
                WORD modifier = 0, DWORD timeoutMs = kEffectWaitMs);

// A control's text as it holds it, asked with a bounded wait (GetWindowText
// gives only the caption of another program's window, which an edit does not
// keep up to date, and waits without bound on one of another thread).
std::string TextHeld(HWND control);

// The control with the keyboard focus within window (null if none there).
HWND FocusWithin(HWND window);

// Types text ('\n' as Enter) into the control that has the keyboard focus
// within window, once ready, and reads it back: true once that control's text
// is expected.
bool TypeInto(HWND window, const std::string& text, const std::string& expected,
              DWORD timeoutMs = kEffectWaitMs);

// Selects the whole text of the edit control that has the focus within
// window with Home and Shift+End, as a user does; true once it is selected.
bool SelectAllText(HWND window);

// The sentinel of a check that a window's program did nothing meanwhile:
// its thread keeps running its message loop (and so its timers) for ms,
// answering a message every tenth of a second. False when it stops answering.
bool KeepsAnswering(HWND window, DWORD ms);

// owner's thread is in a menu of owner's (its menu bar's or a popup's).
bool InMenuMode(HWND owner);
// A popup menu shows on the screen.
bool AnyMenuShown();
// A key to owner's menu once owner's thread is in menu mode; the menu's
// answer is the caller's to check.
bool PressKeyInMenu(HWND owner, WORD virtualKey, DWORD timeoutMs = kReadyWaitMs);
// Waits until owner's thread has left menu mode and no menu shows.
bool WaitUntilMenuClosed(HWND owner, DWORD timeoutMs = kReadyWaitMs);
