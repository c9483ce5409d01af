// Decisions of the game window search on plain window facts.
#include "screen/window_rules.h"

namespace {

// Windows of these classes are never the game: shell parts, tool windows,
// dialogs and the helpers of other programs. Compared with case.
constexpr const char* kExcludedClasses[] = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooOvrinMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

constexpr const char* kZoomBrowsers[] = {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"};

constexpr int kMinCandidateWidth = 450;   // exclusive
constexpr int kMinCandidateHeight = 400;  // exclusive

// The game page's size in the browser.
constexpr int kPageWidth = 848;
constexpr int kPageHeight = 600;
// Chrome's page area follows its window's width with a lag; a first, slightly
// narrower step settles it on the right width at the next one.
constexpr int kFirstStepTrim = 5;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

bool IsCandidateWindow(const WindowFacts& facts) {
    if (!facts.visible || facts.minimized || facts.title.empty()) {
        return false;
    }
    for (const char* excluded : kExcludedClasses) {
        if (Contains(facts.className, excluded)) {
            return false;
        }
    }
    if (Contains(facts.title, "Microsoft Store")) {
        return false;
    }
    return facts.outer.right - facts.outer.left > kMinCandidateWidth &&
           facts.outer.bottom - facts.outer.top > kMinCandidateHeight;
}

bool WindowSizeChanged(const PixelRect& now, const PixelRect& before) {
    return now.right - now.left != before.right - before.left ||
           now.bottom - now.top != before.bottom - before.top;
}

bool IsZoomResetDue(const ZoomResetFacts& f) {
    // Unsigned differences: right across the tick counter's wrap.
    return f.pending && f.gameInFront && f.now - f.windowTick >= kZoomResetDelayMs &&
           !f.autoPlay && !f.inputHeld && f.now - f.lastInputTick >= kZoomResetQuietMs;
}

bool IsZoomResetBrowser(const std::string& className) {
    for (const char* browser : kZoomBrowsers) {
        if (Contains(className, browser)) {
            return true;
        }
    }
    return false;
}

bool IsChromeWindow(const std::string& className) {
    return Contains(className, kChromeClass);
}

bool ChromeResizeSize(int pageW, int pageH, int windowW, int windowH, int& cx, int& cy) {
    const int newWidth = windowW + kPageWidth - pageW;
    if (pageH != kPageHeight) {
        cx = newWidth - kFirstStepTrim;
        cy = windowH + kPageHeight - pageH;
        return true;
    }
    if (pageW > kPageWidth) {
        cx = newWidth - kFirstStepTrim;
        cy = windowH;
        return true;
    }
    if (pageW < kPageWidth) {
        cx = newWidth;
        cy = windowH;
        return true;
    }
    return false;
}

bool ZoomResetMemory::Has(std::uintptr_t window) const {
    for (std::uintptr_t w : m_windows) {
        if (w == window) {
            return true;
        }
    }
    return false;
}

void ZoomResetMemory::Add(std::uintptr_t window) {
    if (Has(window)) {
        return;
    }
    if (m_windows.size() >= kZoomResetMemory) {
        m_windows.erase(m_windows.begin());
    }
    m_windows.push_back(window);
}
