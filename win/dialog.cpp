// The dialog procedure shared by every CDialogBase: the object arrives with
// WM_INITDIALOG and is kept in the dialog's user data.
#include "win/dialog.h"

#include "win/window.h"

CDialogBase::~CDialogBase() {
    DestroyWindow();
}

HINSTANCE CDialogBase::ResourceModule() const {
    return m_hResources != nullptr ? m_hResources : GetModuleHandleA(nullptr);
}

INT_PTR CDialogBase::DoModal(HWND parent) {
    return DialogBoxParamA(ResourceModule(), MAKEINTRESOURCEA(m_nTemplateId), parent,
                           &CDialogBase::DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CDialogBase::Create(HWND parent) {
    m_bModeless = true;
    return CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(m_nTemplateId), parent,
                              &CDialogBase::DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialogBase::DestroyWindow() {
    if (m_bModeless && m_hWnd != nullptr && IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

namespace {

// A control of this dialog, run by this thread, with the id the message gives.
bool IsOwnControl(HWND dialog, HWND control, UINT_PTR id) {
    return control != nullptr && IsWindow(control) && GetParent(control) == dialog &&
           GetWindowThreadProcessId(control, nullptr) == GetCurrentThreadId() &&
           static_cast<UINT_PTR>(GetDlgCtrlID(control)) == id;
}

// False for a message whose lParam points to a structure about a control
// that is not one of the dialog's own (any program can send one, naming any
// window); true for every other message.
bool AboutOwnControl(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_DRAWITEM:
            return lp != 0 &&
                   IsOwnControl(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem, wp);
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lp);
            return header != nullptr && IsOwnControl(dialog, header->hwndFrom, header->idFrom);
        }
        default:
            return true;
    }
}

}  // namespace

INT_PTR CALLBACK CDialogBase::DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        // Only the one the dialog manager sends as it makes the dialog, with
        // the object's address: one posted or sent by another program later
        // would hand over any number.
        if (GetWindowLongPtrA(wnd, GWLP_USERDATA) != 0 || InSendMessage() || lp == 0) {
            return FALSE;
        }
        auto* self = reinterpret_cast<CDialogBase*>(lp);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, lp);
        self->m_hWnd = wnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CDialogBase*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (self == nullptr) {
        return FALSE;
    }
    if (!AboutOwnControl(wnd, msg, wp, lp)) {
        return FALSE;
    }
    if (msg == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        CWindow* control = CWindow::FromHandle(item->hwndItem);
        if (control != nullptr && control->OnDrawItem(*item)) {
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
    }
    LRESULT result = 0;
    const bool handled = self->OnMessage(msg, wp, lp, result);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
    }
    if (!handled) {
        return FALSE;
    }
    SetWindowLongPtrA(wnd, DWLP_MSGRESULT, result);
    return TRUE;
}
