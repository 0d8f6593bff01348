#pragma once
// CInPlaceEdit: the edit box the editable list lays over a cell. It takes its
// parent's font and the focus when created, hands the navigation keys to its
// parent (the list), and reports the end of the edit once when it loses the
// focus: IPE_ENDEDIT with its text, or IPE_CANCEL after Esc. Destroying it is
// silent. In numeric mode it keeps its text a number within its range.

#include <cfloat>

#include "AfxWin.h"

class CInPlaceEdit : public CEdit {
public:
    ~CInPlaceEdit() override = default;

    // Destroying ends nothing: the commit on focus loss is dropped first.
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // v = value + step × n, kept within the range, then SetValue.
    virtual void StepValue(int n);
    virtual float GetStep() const { return m_fStep; }
    virtual void SetStep(float step) { m_fStep = step; }
    virtual void GetRange(float& minimum, float& maximum) const;
    virtual void SetRange(float minimum, float maximum);
    virtual BOOL GetShowMessages() const { return m_bShowMessages; }
    virtual void SetShowMessages(BOOL show) { m_bShowMessages = show; }
    // 0 a number within the range, 1 a number outside it, 2 not exactly one
    // number, 3 a sign alone; with messages on, 1 and 2 are told in a box.
    virtual int CheckText(LPCTSTR text);
    // As CheckText on the box's text, and 4 for a point alone or "-.".
    virtual int CheckWindowText();
    // False when the value is outside the range; else shows it with the most
    // decimals seen so far.
    virtual BOOL SetValue(float value);
    // The number in the box, or the minimum when it holds none.
    virtual float GetValue();

    void SetNumeric(BOOL numeric) { m_bNumeric = numeric; }
    // The "..." button beside the box: losing the focus to it ends nothing, and
    // the box destroys and deletes it when it goes.
    void SetButton(CWnd* button) { m_pButton = button; }
    // Makes the box wide and high enough for its text, within its parent (and
    // narrower by its height, for its button, when it has one and grows).
    void FitToText();

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnKillFocus(CWnd* next);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnClose();
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Tells the parent how the edit ended (the box may be gone afterwards).
    void reportEnd(CWnd* next);
    int decimalsOf(float value) const;

    int m_bNumeric = 0;
    BYTE m_nDecimals = 0;
    int m_bShowMessages = 0;
    float m_fStep = 1.0f;
    float m_fMin = -FLT_MAX;
    float m_fMax = FLT_MAX;
    CWnd* m_pButton = nullptr;
    int m_bCommitOnKillFocus = 1;
    int m_bEnded = 0;
};
