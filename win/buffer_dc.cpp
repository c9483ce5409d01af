// The paint buffer.
#include "win/buffer_dc.h"

CBufferDC::CBufferDC(HWND wnd) : m_hWnd(wnd) {
    BeginPaint(wnd, &m_ps);
    if (wnd == nullptr || m_ps.hdc == nullptr) {
        return;
    }
    ::GetClientRect(wnd, &m_rcClient);
    m_hMemDc = CreateCompatibleDC(m_ps.hdc);
    m_hBitmap = CreateCompatibleBitmap(m_ps.hdc, m_rcClient.right - m_rcClient.left,
                                       m_rcClient.bottom - m_rcClient.top);
    if (m_hMemDc == nullptr || m_hBitmap == nullptr) {
        if (m_hMemDc != nullptr) {
            DeleteDC(m_hMemDc);
            m_hMemDc = nullptr;
        }
        if (m_hBitmap != nullptr) {
            DeleteObject(m_hBitmap);
            m_hBitmap = nullptr;
        }
        return;
    }
    m_hOldBitmap = SelectObject(m_hMemDc, m_hBitmap);
}

CBufferDC::~CBufferDC() {
    if (m_hMemDc != nullptr) {
        BitBlt(m_ps.hdc, m_rcClient.left, m_rcClient.top, m_rcClient.right - m_rcClient.left,
               m_rcClient.bottom - m_rcClient.top, m_hMemDc, 0, 0, SRCCOPY);
        SelectObject(m_hMemDc, m_hOldBitmap);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hMemDc);
    }
    if (m_hWnd != nullptr) {
        EndPaint(m_hWnd, &m_ps);
    }
}
