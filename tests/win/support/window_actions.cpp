// Clicks and keys that wait for the window to take them and for their effect.
#include "tests/win/support/window_actions.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screen/mouse_input.h"
#include "tests/win/support/desktop.h"

namespace {

constexpr DWORD kPollMs = 20;
// One wait for the window's thread to answer a message.
constexpr DWORD kAnswerWaitMs = 2000;
// A thread that has answered a message sent after a click has taken the
// click from its queue by then, unless it was lost on the way.
constexpr DWORD kHandledAfterAnswerMs = 2000;
constexpr int kMaxClicks = 3;
constexpr DWORD kClickHoldMs = 60;
// The cursor's move is seen where it went within this, or it is sent again.
constexpr DWORD kCursorMoveWaitMs = 500;
constexpr int kCursorSlack = 1;
// After a move, before a press: the window under the cursor has taken the move.
constexpr DWORD kArriveSettleMs = 60;
constexpr int kDragSteps = 8;
constexpr DWORD kDragStepMs = 30;
constexpr char kMenuClass[] = "#32768";
constexpr DWORD kMenuKeySettleMs = 60;
constexpr DWORD kAnswerProbeMs = 100;

DWORD ThreadOf(HWND wnd) {
    return GetWindowThreadProcessId(wnd, nullptr);
}

// What GetGUIThreadInfo tells of a thread; 0 is the foreground's.
GUITHREADINFO GuiInfo(DWORD threadId) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info)) {
        info = {};
        info.cbSize = sizeof info;
    }
    return info;
}

// outer is inner or one of its ancestors.
bool Holds(HWND outer, HWND inner) {
    return inner != nullptr && (inner == outer || IsChild(outer, inner));
}

BOOL CALLBACK FindShownMenu(HWND wnd, LPARAM found) {
    if (IsWindowVisible(wnd) && ClassOf(wnd) == kMenuClass) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool Answers(HWND wnd, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(wnd, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs,
                               &result) != 0;
}

std::string Describe(HWND wnd) {
    if (wnd == nullptr) {
        return "none";
    }
    char text[160];
    std::snprintf(text, sizeof text, "%p %s \"%.40s\"", static_cast<void*>(wnd),
                  ClassOf(wnd).c_str(), TextHeld(wnd).c_str());
    return text;
}

enum class Check { Point, Keyboard };

// What keeps the window from taking input now; empty when nothing does.
std::string Obstacle(HWND window, HWND answerer, POINT at, Activation activation, Check check) {
    if (!IsWindow(window)) {
        return "the window is gone";
    }
    if (!IsWindowVisible(window)) {
        return "the window is hidden";
    }
    const HWND root = GetAncestor(window, GA_ROOT);
    const GUITHREADINFO own = GuiInfo(ThreadOf(window));
    const GUITHREADINFO carrier = GuiInfo(ThreadOf(answerer != nullptr ? answerer : window));
    for (const GUITHREADINFO& info : {own, carrier, GuiInfo(0)}) {
        if (info.hwndMenuOwner != nullptr) {
            return "a menu is open";
        }
        if (info.hwndMoveSize != nullptr) {
            return "a window is being moved or sized";
        }
        // A control may hold the mouse for its own purpose (a list that drops down).
        if (info.hwndCapture != nullptr && !Holds(window, info.hwndCapture)) {
            return "another window holds the mouse";
        }
    }
    if (AnyMenuShown()) {
        return "a menu shows";
    }
    // The program's own drag or the user's hand: a move now would cross it.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0) {
        return "a mouse button is held";
    }
    if (activation == Activation::Active &&
        (GetForegroundWindow() != root || own.hwndActive != root)) {
        return "its window is not the active one in front";
    }
    if (check == Check::Point) {
        // Another top-level window over the point would take the click; a
        // sibling control (a group box) over it passes the click on.
        const HWND under = WindowFromPoint(at);
        if (under == nullptr || GetAncestor(under, GA_ROOT) != root) {
            return "another window lies at the point";
        }
    } else if (!Holds(window, own.hwndFocus)) {
        return "the keyboard focus is elsewhere";
    }
    return "";
}

// Waits until nothing keeps the window from taking input; false when
// something still does after timeoutMs, or at once when the window is gone
// or `settled` holds (the effect came meanwhile).
bool WaitForNoObstacle(HWND window, HWND answerer, POINT at, Activation activation, Check check,
                       DWORD timeoutMs, const std::function<bool()>& settled = {}) {
    const DWORD start = GetTickCount();
    std::string why;
    for (;;) {
        if ((settled && settled()) || !IsWindow(window)) {
            return false;
        }
        why = Obstacle(window, answerer, at, activation, check);
        const DWORD spent = GetTickCount() - start;
        if (why.empty()) {
            const DWORD left = timeoutMs > spent ? timeoutMs - spent : 0;
            const DWORD wait = left < kAnswerWaitMs ? left : kAnswerWaitMs;
            if (Answers(window, wait) && (answerer == nullptr || Answers(answerer, wait)) &&
                Obstacle(window, answerer, at, activation, check).empty()) {
                return true;
            }
            why = "its thread does not answer";
        }
        if (GetTickCount() - start >= timeoutMs) {
            break;
        }
        Sleep(kPollMs);
    }
    std::printf("window_actions: not ready after %lu ms (%s): %s\n",
                static_cast<unsigned long>(timeoutMs), why.c_str(),
                InputStateOf(window, at).c_str());
    return false;
}

// One mouse event with the cursor's position in it: on a busy machine Wine
// can deliver a bare press where an older move, still on its way through the
// X server, puts the cursor back (a test's click on a decoy got its move and
// its release, and its press went elsewhere).
void SendMouseAt(POINT at, DWORD buttonFlags) {
    const DesktopArea primary = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN)};
    const DesktopArea desktop = {
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const AbsoluteMove move = AbsoluteMoveTo(at.x, at.y, primary, desktop);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = move.coords.x;
    input.mi.dy = move.coords.y;
    input.mi.dwFlags = move.flags | buttonFlags;
    SendInput(1, &input, sizeof input);
}

bool CursorAt(POINT at) {
    const POINT now = CursorPos();
    return std::abs(now.x - at.x) <= kCursorSlack && std::abs(now.y - at.y) <= kCursorSlack;
}

// Moves the cursor to at; true once it is seen there.
bool MoveTo(POINT at) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SendMouseAt(at, 0);
        if (WaitFor([&] { return CursorAt(at); }, kCursorMoveWaitMs, 5)) {
            return true;
        }
    }
    return false;
}

DWORD ButtonFlags(MouseButton button, bool down) {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const bool left = (button == MouseButton::Primary) != swapped;
    if (left) {
        return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
}

// Moves the cursor to at and lets the window under it take the move before
// what follows, as a hand comes to rest before it presses; true once the
// cursor is seen there.
bool ArriveAt(POINT at) {
    const bool there = MoveTo(at);
    Sleep(kArriveSettleMs);
    return there;
}

void SendClick(const ClickTarget& target) {
    ArriveAt(target.at);
    SendMouseAt(target.at, ButtonFlags(target.button, true));
    Sleep(kClickHoldMs);
    SendMouseAt(target.at, ButtonFlags(target.button, false));
}

void SendDrag(POINT from, POINT to) {
    ArriveAt(from);
    SendMouseAt(from, ButtonFlags(MouseButton::Primary, true));
    Sleep(kClickHoldMs);
    for (int i = 1; i <= kDragSteps; ++i) {
        SendMouseAt({from.x + (to.x - from.x) * i / kDragSteps,
                     from.y + (to.y - from.y) * i / kDragSteps},
                    0);
        Sleep(kDragStepMs);
    }
    SendMouseAt(to, ButtonFlags(MouseButton::Primary, false));
}

// Sends the gesture until done: again only when, after the window's thread
// has answered since and had time to handle it, nothing changed.
bool ActAndWait(const ClickTarget& target, const std::function<void()>& send,
                const std::function<bool()>& done, const std::function<bool()>& unchanged,
                DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    auto left = [&] {
        const DWORD spent = GetTickCount() - start;
        return timeoutMs > spent ? timeoutMs - spent : 0;
    };
    for (int sent = 1;; ++sent) {
        // There first, as a hand would be: a control that holds the mouse
        // while the cursor hovers over it lets go once it leaves.
        ArriveAt(target.at);
        // A click to be sent whatever comes of it (done holds at once) is
        // sent once; a later one not when the effect has come meanwhile.
        if (!WaitForNoObstacle(target.window, target.answerer, target.at, target.activation,
                               Check::Point, left(), sent == 1 ? std::function<bool()>() : done)) {
            return WaitFor(done, sent == 1 ? 0 : left());
        }
        send();
        const DWORD sentAt = GetTickCount();
        // The threads that take the click and carry it out, in that order.
        std::vector<HWND> answerers = {target.window};
        if (target.answerer != nullptr) {
            answerers.push_back(target.answerer);
        }
        size_t answered = 0;
        DWORD answeredAt = 0;
        for (;;) {
            if (done()) {
                return true;
            }
            if (left() == 0) {
                std::printf("window_actions: no effect of %d click(s) at (%ld, %ld) within %lu ms: %s\n",
                            sent, target.at.x, target.at.y, static_cast<unsigned long>(timeoutMs),
                            InputStateOf(target.window, target.at).c_str());
                return false;
            }
            if (answered < answerers.size()) {
                if (Answers(answerers[answered], left() < kAnswerWaitMs ? left() : kAnswerWaitMs)) {
                    ++answered;
                    answeredAt = GetTickCount();
                }
            } else if (GetTickCount() - answeredAt >= kHandledAfterAnswerMs) {
                break;
            }
            Sleep(kPollMs);
        }
        // Gone or hidden, the window took the click (a dialog that closes is
        // destroyed a while after); changed, but not yet as far as done: it
        // is under way. Either way the rest is waited for.
        const bool shown = IsWindow(target.window) && IsWindowVisible(target.window);
        const bool again = sent < kMaxClicks && shown && (unchanged ? unchanged() : !done());
        if (!again) {
            return WaitFor(done, left());
        }
        std::printf("window_actions: click %d at (%ld, %ld) on %s had no effect %lu ms after "
                    "it was sent, %lu ms after its window's thread answered; again: %s\n",
                    sent, target.at.x, target.at.y, Describe(target.window).c_str(),
                    static_cast<unsigned long>(GetTickCount() - sentAt),
                    static_cast<unsigned long>(GetTickCount() - answeredAt),
                    InputStateOf(target.window, target.at).c_str());
    }
}

void SendKey(WORD virtualKey, WORD modifier) {
    std::vector<INPUT> keys;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        keys.push_back(input);
    };
    if (modifier != 0) {
        add(modifier, 0);
    }
    add(virtualKey, 0);
    add(virtualKey, KEYEVENTF_KEYUP);
    if (modifier != 0) {
        add(modifier, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void SendText(const std::string& text) {
    std::vector<INPUT> keys;
    for (char ch : text) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        if (ch == '\n') {
            input.ki.wVk = VK_RETURN;
        } else {
            input.ki.wScan = static_cast<unsigned char>(ch);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        keys.push_back(input);
    }
    if (!keys.empty()) {
        SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    }
}

POINT Middle(HWND wnd) {
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return CentreOf(rc);
}

}  // namespace

std::string TextHeld(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerWaitMs,
                             &length)) {
        return "";
    }
    std::vector<char> text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_NORMAL, kAnswerWaitMs, &copied);
    return std::string(text.data(), copied);
}

ClickTarget AtCentre(HWND window, Activation activation) {
    ClickTarget target;
    target.window = window;
    target.at = Middle(window);
    target.activation = activation;
    return target;
}

std::string InputStateOf(HWND window, POINT at) {
    auto thread = [](const GUITHREADINFO& info) {
        return "active " + Describe(info.hwndActive) + ", focus " + Describe(info.hwndFocus) +
               ", capture " + Describe(info.hwndCapture) + ", menu " +
               Describe(info.hwndMenuOwner);
    };
    const POINT cursor = CursorPos();
    return "front " + Describe(GetForegroundWindow()) + " (its thread: " + thread(GuiInfo(0)) +
           "); thread of " + Describe(window) + ": " + thread(GuiInfo(ThreadOf(window))) +
           "; a menu " + (AnyMenuShown() ? "shows" : "does not show") + "; at (" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ") " +
           Describe(WindowFromPoint(at)) + "; cursor (" + std::to_string(cursor.x) + ", " +
           std::to_string(cursor.y) + ")";
}

bool WaitUntilReady(const ClickTarget& target, DWORD timeoutMs) {
    return WaitForNoObstacle(target.window, target.answerer, target.at, target.activation,
                             Check::Point, timeoutMs);
}

bool ClickAndWait(const ClickTarget& target, const std::function<bool()>& done,
                  const std::function<bool()>& unchanged, DWORD timeoutMs) {
    return ActAndWait(target, [&] { SendClick(target); }, done, unchanged, timeoutMs);
}

bool DragAndWait(const ClickTarget& from, POINT to, const std::function<bool()>& done,
                 const std::function<bool()>& unchanged, DWORD timeoutMs) {
    return ActAndWait(from, [&] { SendDrag(from.at, to); }, done, unchanged, timeoutMs);
}

HWND FocusWithin(HWND window) {
    const HWND focus = GuiInfo(ThreadOf(window)).hwndFocus;
    return Holds(window, focus) ? focus : nullptr;
}

bool PressKeyIn(HWND window, WORD virtualKey, const std::function<bool()>& done, WORD modifier,
                DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    if (!WaitForNoObstacle(window, nullptr, {}, Activation::Active, Check::Keyboard, timeoutMs)) {
        return false;
    }
    SendKey(virtualKey, modifier);
    const DWORD spent = GetTickCount() - start;
    if (WaitFor(done, timeoutMs > spent ? timeoutMs - spent : 0)) {
        return true;
    }
    std::printf("window_actions: no effect of key 0x%02X: %s\n", virtualKey,
                InputStateOf(window, {}).c_str());
    return false;
}

bool TypeInto(HWND window, const std::string& text, const std::string& expected,
              DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    if (!WaitForNoObstacle(window, nullptr, {}, Activation::Active, Check::Keyboard, timeoutMs)) {
        return false;
    }
    const HWND control = FocusWithin(window);
    SendText(text);
    const DWORD spent = GetTickCount() - start;
    if (WaitFor([&] { return TextHeld(control) == expected; },
                timeoutMs > spent ? timeoutMs - spent : 0)) {
        return true;
    }
    std::printf("window_actions: typed \"%s\" into %s, which reads \"%s\", not \"%s\"\n",
                text.c_str(), Describe(control).c_str(), TextHeld(control).c_str(),
                expected.c_str());
    return false;
}

bool SelectAllText(HWND window) {
    // Its return value, not the pointers, so that it holds across processes.
    auto ask = [&](UINT msg) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(FocusWithin(window), msg, 0, 0, SMTO_NORMAL, kAnswerWaitMs, &result);
        return result;
    };
    auto selection = [&] {
        const DWORD_PTR both = ask(EM_GETSEL);
        return std::make_pair(LOWORD(both), HIWORD(both));
    };
    auto length = [&] { return static_cast<WORD>(ask(WM_GETTEXTLENGTH)); };
    return PressKeyIn(window, VK_HOME,
                      [&] { return selection() == std::make_pair(WORD{0}, WORD{0}); }) &&
           PressKeyIn(
               window, VK_END,
               [&] { return selection() == std::make_pair(WORD{0}, length()); }, VK_SHIFT);
}

bool KeepsAnswering(HWND window, DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        if (!Answers(window, kAnswerWaitMs)) {
            return false;
        }
        Sleep(kAnswerProbeMs);
    }
    return true;
}

bool AnyMenuShown() {
    bool found = false;
    EnumWindows(FindShownMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool InMenuMode(HWND owner) {
    // Windows names the menu's owner here, Wine the menu's own window.
    return GuiInfo(ThreadOf(owner)).hwndMenuOwner != nullptr;
}

bool PressKeyInMenu(HWND owner, WORD virtualKey, DWORD timeoutMs) {
    // Keys go to the thread of the window in front: the menu's, or no one's.
    const DWORD thread = ThreadOf(owner);
    if (!WaitFor(
            [&] { return InMenuMode(owner) && ThreadOf(GetForegroundWindow()) == thread; },
            timeoutMs)) {
        std::printf("window_actions: no menu of %s open: %s\n", Describe(owner).c_str(),
                    InputStateOf(owner, {}).c_str());
        return false;
    }
    SendKey(virtualKey, 0);
    // A menu takes keys in its own loop as it opens and closes popups: the
    // next one waits until the loop has run (it answers) and the popup shows.
    // The loop also runs the program's timers: a search for the game area on
    // a busy machine keeps it seconds from answering.
    const bool answered = Answers(owner, timeoutMs);
    if (!answered) {
        std::printf("window_actions: %s did not answer key 0x%02X within %lu ms\n",
                    Describe(owner).c_str(), virtualKey, static_cast<unsigned long>(timeoutMs));
    }
    Sleep(kMenuKeySettleMs);
    return answered;
}

bool WaitUntilMenuClosed(HWND owner, DWORD timeoutMs) {
    if (WaitFor([&] { return !InMenuMode(owner) && !AnyMenuShown(); }, timeoutMs)) {
        return true;
    }
    std::printf("window_actions: the menu of %s is still open: %s\n", Describe(owner).c_str(),
                InputStateOf(owner, {}).c_str());
    return false;
}
