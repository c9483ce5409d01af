// The main window's parts as automatic play's world.
#include "app/window_host_win.h"

#include "companion/bug_report_dlg_win.h"
#include "win/window_utils_win.h"

void WindowHost::StartTimer(int id, unsigned ms) {
    ::SetTimer(m_.window.GetSafeHwnd(), static_cast<UINT_PTR>(id), ms, nullptr);
}

void WindowHost::StopTimer(int id) {
    ::KillTimer(m_.window.GetSafeHwnd(), static_cast<UINT_PTR>(id));
}

void WindowHost::WriteRecord(const RecordLine& line) {
    if (!m_.record.Append(line) && !m_bRecordFailed) {
        m_bRecordFailed = true;
        if (m_.trace.IsOn()) {
            m_.trace.Write(JsonLine("record").Str("failed", m_.record.Path()));
        }
    }
}

void WindowHost::TellPlayer(const std::string& text) {
    // In the tray the icon's notification (a toast on Windows 10 and 11);
    // otherwise the taskbar button flashes until the window comes to the front.
    bool shown = false;
    if (m_.inTray) {
        NOTIFYICONDATAA nid = m_.trayIcon;
        nid.uFlags = NIF_INFO;
        nid.dwInfoFlags = NIIF_INFO;
        lstrcpynA(nid.szInfo, text.c_str(), sizeof(nid.szInfo));
        lstrcpynA(nid.szInfoTitle, m_.trayIcon.szTip, sizeof(nid.szInfoTitle));
        shown = Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
    } else {
        FLASHWINFO flash = {};
        flash.cbSize = sizeof(flash);
        flash.hwnd = m_.window.GetSafeHwnd();
        flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
        FlashWindowEx(&flash);  // answers whether it was active, not success
        shown = true;
    }
    if (m_.trace.IsOn()) {
        m_.trace.Write(JsonLine("tell")
                           .Str("how", m_.inTray ? "notification" : "flash")
                           .Bool("shown", shown)
                           .Str("text", text));
    }
}

void WindowHost::SetStatusText(int pane, const std::string& text) {
    if (m_.trace.IsOn() && pane >= 0 && pane < kStatusPanes &&
        m_.window.GetStatusText(pane) != text) {
        m_.trace.Write(JsonLine("status").Int("pane", pane).Str("text", text));
    }
    m_.window.SetStatusText(pane, text, TRUE);
}

void WindowHost::ShowAutoPlayState(bool running) {
    m_.window.ShowAutoPlayState(running ? TRUE : FALSE);
}

bool WindowHost::IsBugReportOpen() {
    return FindWindowA(kBugReportClass, kBugReportTitle) != nullptr;
}

bool WindowHost::IsPrimaryButtonDown() {
    return IsMouseButtonDown(false);
}

PixelPoint WindowHost::CursorPoint() {
    POINT pt = {};
    ::GetCursorPos(&pt);
    return {pt.x, pt.y};
}

void WindowHost::MoveCursor(PixelPoint pt) {
    ::SetCursorPos(pt.x, pt.y);
}

bool WindowHost::IsCursorOnAutoPlayButton() {
    POINT pt = {};
    ::GetCursorPos(&pt);
    return WindowFromPoint(pt) == GetDlgItem(m_.window.GetSafeHwnd(), kIdAutoPlay);
}
