#pragma once
// CMemDC: an off-screen context over the target's clip box, drawn in the
// target's coordinates and copied to the target when it goes (a printer
// context is drawn to directly).

#include "AfxWin.h"

class CMemDC : public CDC {
public:
    explicit CMemDC(CDC* target) : m_pDC(target), m_bMemDC(!target->IsPrinting()) {
        if (!m_bMemDC) {
            m_hDC = target->m_hDC;
            m_bPrinting = target->m_bPrinting;
            return;
        }
        target->GetClipBox(&m_rect);
        CreateCompatibleDC(target);
        m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
        m_oldBitmap = SelectObject(&m_bitmap);
        SetWindowOrg(m_rect.left, m_rect.top);
    }
    ~CMemDC() override {
        if (!m_bMemDC) {
            m_hDC = nullptr;  // the target's, not ours
            return;
        }
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
        SelectObject(m_oldBitmap);
    }
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
};
