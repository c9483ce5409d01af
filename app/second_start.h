// What the running program does when the user starts it a second time: the
// second start only asks, and the running one comes forward as it stands
// (out of the tray, out of the taskbar, or with its open dialog on top).
#pragma once

// The running program's state when the request arrives.
struct MainWindowState {
    bool inTray = false;      // hidden, with the tray icon shown
    bool minimised = false;   // iconic in the taskbar
    bool dialogOpen = false;  // a modal dialog of its own (options, About) is open
};

struct BringForwardPlan {
    bool restore = false;         // show the main window again
    bool removeTrayIcon = false;  // the icon goes when the window comes back
    // The open dialog, not the main window it disables, gets the foreground.
    bool activateDialog = false;
};

BringForwardPlan PlanBringForward(const MainWindowState& state);
