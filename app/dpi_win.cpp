// Keeping the main window's pixels when the monitor's scale changes. The
// calls exist only on systems that have per-monitor scaling, and only such
// systems send the message, so they are looked up rather than imported.
#include "app/dpi_win.h"

namespace {

// DIALOG_DPI_CHANGE_BEHAVIORS is an int-sized enumeration; its values are
// spelt here so that older headers build this file too.
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
constexpr int kDialogScalingDisableAll = 0x0001;  // DDC_DISABLE_ALL
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Fn>
Fn User32Function(const char* name) {
    const FARPROC proc = GetProcAddress(GetModuleHandleA("user32.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

void KeepLayoutOnDpiChange(HWND hDlg) {
    const auto setBehavior =
        User32Function<SetDialogDpiChangeBehaviorFn>("SetDialogDpiChangeBehavior");
    if (setBehavior != nullptr) {
        setBehavior(hDlg, kDialogScalingDisableAll, kDialogScalingDisableAll);
    }
}

void KeepClientSizeAtDpi(HWND hWnd, UINT dpi) {
    const auto adjust = User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
    if (adjust == nullptr || dpi == 0) {
        return;
    }
    RECT client = {};
    GetClientRect(hWnd, &client);
    RECT frame = {0, 0, client.right, client.bottom};
    adjust(&frame, static_cast<DWORD>(GetWindowLongPtrA(hWnd, GWL_STYLE)), GetMenu(hWnd) != nullptr,
           static_cast<DWORD>(GetWindowLongPtrA(hWnd, GWL_EXSTYLE)), dpi);
    SetWindowPos(hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
