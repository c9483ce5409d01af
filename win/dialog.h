// A dialog from a dialog template, bound to a C++ object: modal (DoModal) or
// modeless (Create). OnInitDialog and OnMessage are the subclass's handlers;
// owner-draw requests go to the control's own object. The template is the
// program's own unless a module is named (a DLL's dialogs live in the DLL).
#pragma once

#include <windows.h>

class CDialogBase {
public:
    explicit CDialogBase(int templateId, HINSTANCE resources = nullptr)
        : m_nTemplateId(templateId), m_hResources(resources) {}
    virtual ~CDialogBase();
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    INT_PTR DoModal(HWND parent);
    bool Create(HWND parent);
    void DestroyWindow();
    void EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

protected:
    // The value WM_INITDIALOG returns (TRUE: the system sets the focus).
    virtual BOOL OnInitDialog() { return TRUE; }
    // A message for the dialog; true when handled, with its result.
    virtual bool OnMessage(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/, LRESULT& /*result*/) {
        return false;
    }

    HWND m_hWnd = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    HINSTANCE ResourceModule() const;

    int m_nTemplateId;
    HINSTANCE m_hResources;
    bool m_bModeless = false;
};
