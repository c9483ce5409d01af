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

INT_PTR CALLBACK CDialogBase::DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialogBase*>(lp);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, lp);
        self->m_hWnd = wnd;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CDialogBase*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (self == nullptr) {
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
