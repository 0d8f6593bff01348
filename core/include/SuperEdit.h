/*
 * Declares an edit control whose configuration (character set, length limits, value range and
 * switches) lives in plain member fields, and whose verdict is kept as separate syntax, length and
 * value flags plus a state code. The Set… methods only store their arguments, while the Is…
 * accessors combine the stored flags with the switches when they are read. Validate, CheckFloat
 * and CustomValidation return a CBrush pointer, so a validation's outcome is a brush taken from
 * the colour slots. The parent learns of results through the two messages above, each carrying a
 * VVEnotify.
 */
#pragma once
// CSuperEdit: an edit box that filters typed characters by a character set,
// judges its text (syntax, length, type range, minimum and maximum) on every
// repaint and shows the verdict as its background colour.

#include "AfxControls.h"
#include "AfxGdi.h"

// Sent to the parent when custom validation is on: wParam points to a
// CSuperEdit::VVEnotify, lParam to the text; the answer is a VVEbrush code.
inline constexpr UINT WM_SUPEREDIT_VALIDATE = 0x8001;
// Sent to the parent when the overall verdict changes: wParam points to a
// CSuperEdit::VVEnotify, lParam is the new verdict (0 or 1).
inline constexpr UINT WM_SUPEREDIT_VALIDCHANGED = 0x8002;

// The enums below share numbering with brushOf: each VVEbrush value doubles as the index of the
// colour slot used to paint that outcome.
class CSuperEdit : public CEdit {
public:
    // Character sets; the number sets also fix the type range of their values.
    enum VVEset {
        vsCustom = 0,    // the caller's characters
        vsAll = 1,       // every character
        vsAlphaNum = 2,  // blank, letters, digits
        vsAlpha = 3,     // blank, letters
        vsUnsigned = 4,  // 32-bit unsigned integer
        vsSigned = 5,    // 32-bit signed integer
        vsHex = 6,
        vsOctal = 7,
        vsBinary = 8,
        vsFloat = 9,
    };
    // States of a validation; also the colour slots.
    enum VVEbrush {
        vbEmptyInvalid = 0,
        vbEmptyValid = 1,
        vbValid = 2,
        vbSyntaxError = 3,
        vbIncomplete = 4,
        vbTooShort = 5,
        vbTooLong = 6,
        vbOutOfType = 7,
        vbBelowMin = 8,
        vbAboveMax = 9,
        vbCustomError1 = 10,
        vbCustomError2 = 11,
    };
    // Identifies the sending control to its parent by window handle and control ID, so one parent
    // can tell several edits apart.
    struct VVEnotify {
        HWND hWnd;
        int nID;
        int nState;  // state code of the last validation
    };

    CSuperEdit();
    ~CSuperEdit() override;

    void SetInputFloat(double def, double min, double max, int emptyValid, int tooltip, const wchar_t* tip);
    void SetInputSInt(int def, int min, int max, int emptyValid, int tooltip, const wchar_t* tip);
    void SetInputInt(int def, int min, int max, int emptyValid, int tooltip, const wchar_t* tip);
    void SetInputFloatSim(double def, int emptyValid, int tooltip, const wchar_t* tip);
    void SetInputSIntSim(int def, int emptyValid, int tooltip, const wchar_t* tip);
    void SetInputIntSim(int def, int emptyValid, int tooltip, const wchar_t* tip);

    void SetAllValue(double def, double min, double max);
    int GetAllValue(double& def, double& min, double& max) const;
    void SetValidCharSet(VVEset set, const wchar_t* chars);
    void SetValidChars(const wchar_t* chars);
    void GetValidChars(CString& chars) const;
    // Only the set number is stored; the allowed-character table m_chars is left as it was, which
    // SetValidCharSet also receives characters for.
    void SetValidSet(VVEset set) { m_set = set; }
    VVEset GetValidSet() const { return static_cast<VVEset>(m_set); }
    void SetTextLenMinMax(int min, int max);
    int GetTextMinLen() const { return m_minLen; }
    int GetTextMaxLen() const { return m_maxLen; }

    void SetEnableRangeCheck(int on) { m_rangeCheck = on; }
    int GetEnableRangeCheck() const { return m_rangeCheck; }
    void SetEnableLengthCheck(int on) { m_lengthCheck = on; }
    int GetEnableLengthCheck() const { return m_lengthCheck; }
    void SetEableValueCheck(int on) { m_valueCheck = on; }
    int GetEableValueCheck() const { return m_valueCheck; }
    void SetAllCharEntry(int on) { m_allCharEntry = on; }
    int GetAllCharEntry() const { return m_allCharEntry; }
    void SetEmptyValid(int on) { m_emptyValid = on; }
    int GetEmptyValid() const { return m_emptyValid; }
    void SetDisableValidation(int on) { m_disabled = on; }
    int GetDisableValidation() const { return m_disabled; }
    void SetCustomValidation(int on) { m_custom = on; }
    int GetCustomValidation() const { return m_custom; }
    void SetEableTip(int on) { m_tooltip = on; }
    int GetEableTip() const { return m_tooltip; }
    void SetCustomErrorIsValid(int index, int value);
    int GetCustomErrorIsValid(int index, int& value) const;
    void SetTipText(const wchar_t* tip);
    CString GetTipText() const { return m_tip; }
    int SetBrushColour(VVEbrush slot, COLORREF colour);
    COLORREF GetBrushColour(VVEbrush slot) const;

    int GetWindowValue(double& value) const;
    int GetWindowValue(long& value) const;
    int GetWindowValue(unsigned long& value) const;
    double GetWindowValue() const;
    int SetWindowValue(double value);
    int SetWindowValue(long value);
    int SetWindowValue(unsigned long value);

    // Every Is… accessor answers 1 while validation is disabled, so the cached flags are ignored
    // rather than cleared.
    int IsValid() const { return m_disabled ? 1 : m_valid; }
    int IsValidSyntax() const { return m_disabled ? 1 : m_syntaxValid; }
    // Length counts as valid when empty text is allowed or length checking is off; e.g.
    // m_lengthCheck 1, m_emptyValid 0, m_lengthValid 0 gives 0, but switching m_emptyValid to 1
    // gives 1 whatever m_lengthValid holds.
    int IsValidLength() const { return (m_disabled || m_emptyValid || !m_lengthCheck) ? 1 : m_lengthValid; }
    // Unlike IsValidLength, empty-validity does not excuse the value; only the value-check switch
    // does.
    int IsValidValue() const { return (m_disabled || !m_valueCheck) ? 1 : m_valueValid; }
    int GetState() const { return m_state; }

    static int CheckRange(VVEset set, const wchar_t* text);
    static int CheckRange(VVEset set, double x);
    // Forwards to the static overload with the control's current set, so changing the set changes
    // how the same text is judged.
    int CheckRange(const wchar_t* text) const { return CheckRange(GetValidSet(), text); }
    int CheckRange() const;

    void DoValidation(int repaint);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    CBrush* Validate();
    CBrush* CheckFloat();
    // These per-set checks all forward to Validate, so their logic is shared there; only
    // CheckFloat and CustomValidation are declared separately.
    CBrush* CheckAlphaNum() { return Validate(); }
    CBrush* CheckDecimal() { return Validate(); }
    CBrush* CheckAlpha() { return Validate(); }
    CBrush* CheckHexadecimal() { return Validate(); }
    CBrush* CheckOctal() { return Validate(); }
    CBrush* CheckBinary() { return Validate(); }
    CBrush* CustomValidation();
    void ValidationChanged();
    int CheckLen() const;
    int CheckLen(const wchar_t* text) const;
    int CheckValueOutRange(double x) const;
    int CheckValueOutRange();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnMouseMove(UINT flags, CPoint point);
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    BOOL OnChange();
    DECLARE_MESSAGE_MAP()

private:
    // The switches every number field shares.
    void configureNumber(double def, double min, double max, int emptyValid, int tooltip, const wchar_t* tip);
    CBrush& brushOf(int slot);
    // Casts away const to reuse the non-const lookup, so both overloads map a slot number the same
    // way.
    const CBrush& brushOf(int slot) const { return const_cast<CSuperEdit*>(this)->brushOf(slot); }
    CBrush* closingSteps(CBrush* brush, bool general);
    // Slot 255 of the table acts as a marker: while it is zero, input counts as restricted to the
    // table's characters.
    bool restricted() const { return !m_chars[255]; }
    // Characters above 255 lie outside the table and never pass, even when slot 255 is set.
    bool accepts(wchar_t ch) const { return ch <= 255 && m_chars[ch]; }
    CString windowText() const;
    int integerValue(long long& value, VVEset rangeSet) const;
    void setTextIfWindow(const CString& text);

    CBrush m_normal, m_validBrush, m_error, m_warning, m_custom1, m_custom2;
    // Verdict flags start invalid except the value flag, which starts valid so that fields without
    // a range are not reported out of range.
    int m_valid = 0;
    int m_syntaxValid = 0;
    int m_lengthValid = 0;
    int m_valueValid = 1;
    int m_verdictReceived = 0;
    int m_state = vbEmptyValid;
    // Indexed by character code 0 to 255; nonzero means allowed. Zero-initialised, so every entry
    // starts disallowed.
    int m_chars[256] = {};
    int m_minLen = 0;
    // Default upper limit for text length when SetTextLenMinMax is never called.
    int m_maxLen = 65535;
    int m_set = vsAll;
    int m_custom = 0;
    int m_disabled = 0;
    int m_lengthCheck = 0;
    int m_emptyValid = 1;
    int m_allCharEntry = 0;
    int m_custom1Valid = 0;
    int m_custom2Valid = 0;
    // Range checking starts on and value checking starts off; IsValidValue reports 1 while
    // m_valueCheck is zero.
    int m_rangeCheck = 1;
    int m_valueCheck = 0;
    double m_default = 0;
    double m_min = 0;
    double m_max = 0;
    CString m_tip;
    int m_tooltip = 0;
    // Separate from m_tooltip, which enables the tip, while this flag records that tip text was
    // given.
    int m_tipGiven = 0;
    CToolTipCtrl m_toolTip;
};
