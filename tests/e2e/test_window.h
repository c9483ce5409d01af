// A top-level window of the test's own, run by a thread of its own so that it
// answers messages while the test waits: a decoy where stray clicks would
// land, a window that takes the foreground, a pad to hold the mouse button
// on, or a browser window that shows no game. It records every mouse message
// and every key it gets.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TestWindowOptions {
    std::string className = "TallowinE2eWindow";
    std::string title;             // empty: the program never takes it for a game window
    RECT rect = {0, 0, 100, 100};  // screen coordinates, right and bottom exclusive
    COLORREF colour = RGB(128, 128, 128);
    bool activate = false;  // shown active, or without taking the foreground
    bool bottom = false;    // put below every other window
    bool topmost = false;   // kept above every window that is not topmost
};

// One mouse or key message the window received.
struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class TestWindow {
public:
    explicit TestWindow(const TestWindowOptions& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    std::vector<ReceivedMessage> MouseMessages() const;
    // The mouse messages but moves and hovering: presses, releases, wheel,
    // activation by a click. Wine also sends a window a WM_MOUSEMOVE when a
    // window above it under the cursor opens or closes; that is no input.
    std::vector<ReceivedMessage> ButtonMessages() const;
    std::vector<ReceivedMessage> KeyMessages() const;
    void ClearMessages();
    // Readable list of the mouse messages, for failure messages.
    std::string DescribeMouseMessages() const;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    void Run(const TestWindowOptions& options);

    HWND m_hWnd = nullptr;
    COLORREF m_colour = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ReceivedMessage> m_mouse;
    std::vector<ReceivedMessage> m_keys;
};

// The whole primary screen but its last row, so that Wine does not take the
// window for a full-screen one.
RECT ScreenRectForDecoy();
// The same of the first monitor that is not the primary one; empty when the
// display has one monitor.
RECT SecondScreenRectForDecoy();
