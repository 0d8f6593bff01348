/*
 * An MFC edit control that limits which characters can be typed, checks text length, syntax and
 * numeric range whenever the text changes, and paints its background with a brush that shows the
 * result. The configuration calls fill the character table m_chars and the limits that every later
 * check reads. OnChar refuses keys outside the table, and EN_CHANGE triggers a repaint. The
 * reflected CtlColor then runs Validate, which picks a syntax check and passes its brush to
 * closingSteps, where syntax, length, empty and value tests are combined into m_state and m_valid.
 * A change in m_valid is sent to the parent as WM_SUPEREDIT_VALIDCHANGED, and custom validation
 * asks the parent with WM_SUPEREDIT_VALIDATE.
 */
#include "SuperEdit.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr COLORREF kErrorColour = 0x0000FF;
constexpr COLORREF kWarningColour = 0x80FFFF;
constexpr COLORREF kCustom1Colour = 0xC4C4FF;
constexpr COLORREF kCustom2Colour = 0xFFBEBE;

constexpr UINT kUndo = 32773, kCut = 32774, kCopy = 32775, kPaste = 32776, kClear = 32777, kSelectAll = 32778;

constexpr const wchar_t* kAlpha = L" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const wchar_t* kAlphaNum = L" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const wchar_t* kSignedChars = L"-+0123456789";
constexpr const wchar_t* kFloatChars = L"0123456789+-.Ee";

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Sets 4, 6, 7 and 8 are the unsigned ones; baseOf gives base 16, 8 and 2 for 6, 7 and 8, and 10
// for every other set.
bool isUnsignedSet(int set) { return set == 4 || set == 6 || set == 7 || set == 8; }

std::wstring stripLeading(const wchar_t* text, const wchar_t* chars) {
    std::wstring s = text ? text : L"";
    // When every character is stripped, find returns npos and min turns it into an empty result.
    return s.substr(std::min(s.size(), s.find_first_not_of(chars)));
}

int baseOf(int set) { return set == 6 ? 16 : set == 7 ? 8 : set == 8 ? 2 : 10; }

CString binaryDigits(unsigned long long x) {
    std::wstring s;
    do {
        // Digits are prepended from the lowest bit up, so 6 gives "110"; zero still gives "0"
        // because the loop runs once.
        s.insert(s.begin(), static_cast<wchar_t>(L'0' + (x & 1)));
        x >>= 1;
    } while (x);
    return CString(s.c_str());
}

CString integerText(int set, unsigned long long bits, bool negative) {
    CString s;
    switch (set) {
    case 6: s.Format(L"%llx", bits); break;
    case 7: s.Format(L"%llo", bits); break;
    case 8: s = binaryDigits(bits); break;
    default:
        // Only the signed decimal form reads the bits back as a negative number.
        if (negative) s.Format(L"%lld", static_cast<long long>(bits));
        else s.Format(L"%llu", bits);
    }
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSuperEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CSuperEdit::CSuperEdit() {
    // The normal and valid brushes both start in the window colour, so a valid field looks like a
    // plain one.
    COLORREF window = GetSysColor(COLOR_WINDOW);
    m_normal.CreateSolidBrush(window);
    m_validBrush.CreateSolidBrush(window);
    m_error.CreateSolidBrush(kErrorColour);
    m_warning.CreateSolidBrush(kWarningColour);
    m_custom1.CreateSolidBrush(kCustom1Colour);
    m_custom2.CreateSolidBrush(kCustom2Colour);
    // The tooltip is created inactive; OnSetFocus fills it and activates it.
    m_toolTip.Create(nullptr);
    m_toolTip.SetMaxTipWidth(400);
    m_toolTip.Activate(FALSE);
    // Every character is accepted until another set is chosen.
    SetValidCharSet(vsAll, nullptr);
}

CSuperEdit::~CSuperEdit() {
    if (m_toolTip.GetSafeHwnd()) m_toolTip.DestroyWindow();
}

// ---- Configuration ----

void CSuperEdit::SetInputFloat(double def, double min, double max, int emptyValid, int tooltip, const wchar_t* tip) {
    SetValidChars(kFloatChars);
    m_set = vsFloat;
    m_rangeCheck = 1;
    configureNumber(def, min, max, emptyValid, tooltip, tip);
}

// Turns on the length and value checks; m_emptyValid is set before SetAllValue because SetAllValue
// reads it.
void CSuperEdit::configureNumber(double def, double min, double max, int emptyValid, int tooltip, const wchar_t* tip) {
    m_emptyValid = emptyValid;
    m_disabled = 0;
    m_lengthCheck = 1;
    m_valueCheck = 1;
    SetAllValue(def, min, max);
    m_tooltip = tooltip;
    SetTipText(tip);
}

void CSuperEdit::SetInputSInt(int def, int min, int max, int emptyValid, int tooltip, const wchar_t* tip) {
    SetValidCharSet(vsSigned, nullptr);
    configureNumber(def, min, max, emptyValid, tooltip, tip);
}

void CSuperEdit::SetInputInt(int def, int min, int max, int emptyValid, int tooltip, const wchar_t* tip) {
    SetValidCharSet(vsUnsigned, nullptr);
    configureNumber(def, min, max, emptyValid, tooltip, tip);
}

void CSuperEdit::SetInputFloatSim(double def, int emptyValid, int tooltip, const wchar_t* tip) {
    // The Sim variants fix the range, here 0 to 1e30.
    SetInputFloat(def, 0, 1e30, emptyValid, tooltip, tip);
}

void CSuperEdit::SetInputSIntSim(int def, int emptyValid, int tooltip, const wchar_t* tip) {
    SetInputSInt(def, -100000, 100000, emptyValid, tooltip, tip);
}

void CSuperEdit::SetInputIntSim(int def, int emptyValid, int tooltip, const wchar_t* tip) {
    SetInputInt(def, 0, 100000, emptyValid, tooltip, tip);
}

void CSuperEdit::SetAllValue(double def, double min, double max) {
    // Reversed bounds are swapped, and a default outside them becomes the minimum: (50, 10, 1)
    // gives min 1, max 10 and default 1.
    if (min > max) std::swap(min, max);
    if (def < min || def > max) def = min;
    m_default = def;
    m_min = min;
    m_max = max;
    if (!GetSafeHwnd()) return;
    CString text = windowText();
    double x = std::wcstod(text, nullptr);
    // Text that is empty when empty is not allowed, or whose value lies outside the new range, is
    // replaced by the default.
    if ((text.IsEmpty() && !m_emptyValid) || (!text.IsEmpty() && (x > m_max || x < m_min))) SetWindowValue(m_default);
}

int CSuperEdit::GetAllValue(double& def, double& min, double& max) const {
    // Returns 0 and leaves the outputs untouched when value checking is off.
    if (!m_valueCheck) return 0;
    def = m_default;
    min = m_min;
    max = m_max;
    return 1;
}

void CSuperEdit::SetValidCharSet(VVEset set, const wchar_t* chars) {
    switch (set) {
    case vsCustom:
        SetValidChars(chars);
        // vsCustom with null chars empties the table but keeps the previous set and range flag.
        if (!chars) return;
        break;
    case vsAll:
        // Entry 255 is written only here, because SetValidChars never sets it.
        std::fill(std::begin(m_chars), std::end(m_chars), 0);
        m_chars[255] = 1;
        break;
    case vsAlphaNum: SetValidChars(kAlphaNum); break;
    case vsAlpha: SetValidChars(kAlpha); break;
    case vsUnsigned: SetValidChars(L"0123456789"); break;
    case vsSigned: SetValidChars(kSignedChars); break;
    case vsHex: SetValidChars(L"abcdefABCDEF0123456789"); break;
    case vsOctal: SetValidChars(L"01234567"); break;
    case vsBinary: SetValidChars(L"01"); break;
    case vsFloat: SetValidChars(kFloatChars); break;
    default: return;
    }
    // Range checking is on for vsUnsigned and for every set after it in VVEset.
    m_rangeCheck = set >= vsUnsigned ? 1 : 0;
    m_set = set;
}

void CSuperEdit::SetValidChars(const wchar_t* chars) {
    std::fill(std::begin(m_chars), std::end(m_chars), 0);
    // Wide characters have no entry: a restricted set never holds them.
    for (const wchar_t* c = chars; c && *c; ++c)
        if (*c < 255) m_chars[*c] = 1;
}

void CSuperEdit::GetValidChars(CString& chars) const {
    std::wstring s;
    if (!restricted() || m_disabled) {
        // Unrestricted or disabled, the printable ASCII characters from '!' to '~' are reported.
        for (wchar_t c = L'!'; c < 127; ++c) s += c;
    } else {
        for (wchar_t c = 32; c < 255; ++c)
            if (m_chars[c]) s += c;
        // Characters are listed in code order, so a space can only trail when it is the sole
        // character, and a set holding only a space gives an empty string.
        s.erase(s.find_last_not_of(L' ') + 1);
    }
    chars = s.c_str();
}

void CSuperEdit::SetTextLenMinMax(int min, int max) {
    // A bad max becomes 65535 and a bad min becomes 0, and the two are then put in order.
    if (max < 0 || max > 65535) max = 65535;
    if (min < 0 || min > 65535) min = 0;
    if (min > max) std::swap(min, max);
    m_minLen = min;
    m_maxLen = max;
    if (GetSafeHwnd()) LimitText(max);
}

void CSuperEdit::SetCustomErrorIsValid(int index, int value) {
    if (index == 1) m_custom1Valid = value;
    if (index == 2) m_custom2Valid = value;
}

int CSuperEdit::GetCustomErrorIsValid(int index, int& value) const {
    if (index != 1 && index != 2) return 0;
    value = index == 1 ? m_custom1Valid : m_custom2Valid;
    return 1;
}

void CSuperEdit::SetTipText(const wchar_t* tip) {
    m_tip = tip ? tip : L"";
    m_tipGiven = tip ? 1 : 0;
}

CBrush& CSuperEdit::brushOf(int slot) {
    switch (slot) {
    case 0:
    case 1: return m_normal;
    case 2: return m_validBrush;
    case 10: return m_custom1;
    case 11: return m_custom2;
    // Slots 4 to 7 share the warning brush; slots 3, 8 and 9 share the error brush.
    default: return slot >= 4 && slot <= 7 ? m_warning : m_error;
    }
}

int CSuperEdit::SetBrushColour(VVEbrush slot, COLORREF colour) {
    // Returns 0 in both cases, for out-of-range slots and after a change.
    if (slot < 0 || slot > 11) return 0;
    CBrush& brush = brushOf(slot);
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
    return 0;
}

COLORREF CSuperEdit::GetBrushColour(VVEbrush slot) const {
    if (slot < 0 || slot > 11) return GetSysColor(COLOR_WINDOW);
    LOGBRUSH lb{};
    // The live brush's colour comes first; the constants are the creation colours, used when the
    // brush has none.
    if (brushOf(slot).GetSafeHandle() && brushOf(slot).GetLogBrush(&lb)) return lb.lbColor;
    switch (slot) {
    case 0:
    case 1:
    case 2: return GetSysColor(COLOR_WINDOW);
    case 10: return kCustom1Colour;
    case 11: return kCustom2Colour;
    default: return slot >= 4 && slot <= 7 ? kWarningColour : kErrorColour;
    }
}

// ---- Numbers in the window ----

CString CSuperEdit::windowText() const {
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    return text;
}

int CSuperEdit::GetWindowValue(double& value) const {
    if (m_set == vsFloat) {
        CString text = windowText();
        double x = std::wcstod(text, nullptr);
        // Float text must be within double range and of valid syntax, unless the control is
        // disabled.
        if ((m_rangeCheck && CheckRange(vsFloat, text) != 0) || (!m_syntaxValid && !m_disabled)) return 0;
        value = x;
        return 1;
    }
    if (isUnsignedSet(m_set)) {
        unsigned long u = 0;
        // Unsigned sets are read through the unsigned long overload, which parses in the set's
        // base.
        if (!GetWindowValue(u)) return 0;
        value = static_cast<double>(u);
        return 1;
    }
    long l = 0;
    if (!GetWindowValue(l)) return 0;
    value = static_cast<double>(l);
    return 1;
}

// The text as an integer of the set's base; unusable outside the range of rangeSet.
int CSuperEdit::integerValue(long long& value, VVEset rangeSet) const {
    CString text = windowText();
    // Parses in the base of the set, so "ff" in the hex set gives 255.
    value = std::wcstoll(text, nullptr, baseOf(m_set));
    // The range test uses rangeSet rather than m_set, so decimal text can be tested against signed
    // or unsigned limits.
    if (m_rangeCheck && CheckRange(rangeSet, text) != 0) return 0;
    return (m_syntaxValid || m_disabled) ? 1 : 0;
}

int CSuperEdit::GetWindowValue(long& value) const {
    long long v = 0;
    if (m_set == vsFloat) {
        double x = 0;
        // Float text is cut toward zero after a check that it fits in 32 bits.
        if (!GetWindowValue(x) || x < -2147483648.0 || x > 2147483647.0) return 0;
        value = static_cast<long>(x);
        return 1;
    }
    // Unsigned sets are range-checked by the digit count of their own base, and the signed decimal
    // set against signed limits.
    if (!integerValue(v, isUnsignedSet(m_set) ? GetValidSet() : vsSigned)) return 0;
    value = static_cast<long>(v);
    return 1;
}

int CSuperEdit::GetWindowValue(unsigned long& value) const {
    long long v = 0;
    if (m_set == vsFloat) {
        double x = 0;
        if (!GetWindowValue(x) || x > 4294967295.0) return 0;
        value = static_cast<unsigned long>(static_cast<long long>(x));
        return 1;
    }
    if (!integerValue(v, isUnsignedSet(m_set) ? GetValidSet() : vsUnsigned)) return 0;
    value = static_cast<unsigned long>(v);
    return 1;
}

double CSuperEdit::GetWindowValue() const {
    double x = 0;
    return GetWindowValue(x) ? x : 0;
}

void CSuperEdit::setTextIfWindow(const CString& text) {
    if (GetSafeHwnd()) SetWindowText(text);
}

int CSuperEdit::SetWindowValue(double value) {
    CString text;
    // Non-float values are cut to 32 bits, so -1 in the hex set is written as "ffffffff".
    auto bits = static_cast<unsigned long long>(static_cast<unsigned int>(static_cast<long long>(value)));
    if (m_set == vsFloat) text.Format(L"%0.8g", value);
    else if (isUnsignedSet(m_set)) text = integerText(m_set, bits, false);
    else text.Format(L"%d", static_cast<int>(value));
    setTextIfWindow(text);
    // Unsigned text is tested by its digit count and other sets by the number itself; the result
    // also needs m_syntaxValid.
    bool fits = isUnsignedSet(m_set) ? CheckRange(GetValidSet(), text) == 0 : CheckRange(GetValidSet(), value) == 0;
    return fits && m_syntaxValid ? 1 : 0;
}

int CSuperEdit::SetWindowValue(long value) {
    if (m_set == vsFloat) return SetWindowValue(static_cast<double>(value));
    // Sets after vsFloat have no numeric form, so the text is left unchanged.
    if (m_set > vsFloat) return m_syntaxValid;
    bool unsignedForm = isUnsignedSet(m_set);
    auto bits = unsignedForm ? static_cast<unsigned long long>(static_cast<unsigned int>(value))
                             : static_cast<unsigned long long>(static_cast<long long>(value));
    // Only the signed decimal form keeps a minus sign; the other sets show the 32-bit pattern.
    setTextIfWindow(integerText(m_set, bits, !unsignedForm && value < 0));
    return m_syntaxValid;
}

int CSuperEdit::SetWindowValue(unsigned long value) {
    if (m_set == vsFloat) return SetWindowValue(static_cast<double>(value));
    if (m_set > vsFloat) return m_syntaxValid;
    setTextIfWindow(integerText(m_set, static_cast<unsigned int>(value), false));
    return m_syntaxValid;
}

// ---- Range tests ----

int CSuperEdit::CheckRange(VVEset set, const wchar_t* text) {
    if (!text) text = L"";
    switch (set) {
    // Hex fits 32 bits in at most 8 significant digits, octal in 11 digits no greater than
    // 37777777777, and binary in 32 digits.
    case vsHex: return stripLeading(text, L"0 ").size() > 8 ? 1 : 0;
    case vsOctal: {
        std::wstring s = stripLeading(text, L"0");
        if (s.size() > 11) return 1;
        return s.size() == 11 && s > L"37777777777" ? 1 : 0;
    }
    case vsBinary: return stripLeading(text, L"0 ").size() > 32 ? 1 : 0;
    case vsFloat: {
        std::wstring s = stripLeading(text, L"0 ");
        wchar_t* end = nullptr;
        double x = std::wcstod(s.c_str(), &end);
        // Overflow to infinity, or INF in the text left unparsed, counts as too large.
        if (std::wstring(end).find(L"INF") != std::wstring::npos || !std::isfinite(x)) return 1;
        // A zero result from text that has non-zero digits means the value underflowed, as 1e-400
        // does, and it is reported as too small.
        if (x == 0 && s.find_first_of(L"123456789") != std::wstring::npos) return -1;
        return 0;
    }
    default: {
        std::wstring s = stripLeading(text, L"0-+ ");
        // Only runs of at most 11 characters reach wcstoll, well inside long long.
        if (std::min(s.find_first_not_of(kSignedChars), s.size()) > 11) return 1;
        long long v = std::wcstoll(text, nullptr, 10);
        // The unsigned set allows 0 to 4294967295 and the others -2147483648 to 2147483647; -1
        // means below and 1 means above.
        if (set == vsUnsigned) return v < 0 ? -1 : v > 4294967295LL ? 1 : 0;
        return v < -2147483648LL ? -1 : v > 2147483647LL ? 1 : 0;
    }
    }
}

int CSuperEdit::CheckRange(VVEset set, double x) {
    if (!std::isfinite(x)) return 1;
    if (set == vsFloat) return 0;
    if (isUnsignedSet(set)) return x < 0 ? -1 : x > 4294967295.0 ? 1 : 0;
    return x < -2147483648.0 ? -1 : x > 2147483647.0 ? 1 : 0;
}

int CSuperEdit::CheckRange() const { return CheckRange(windowText()); }

int CSuperEdit::CheckLen() const { return CheckLen(windowText()); }

int CSuperEdit::CheckLen(const wchar_t* text) const {
    if (!m_lengthCheck || m_disabled) return 0;
    auto len = static_cast<int>(std::wcslen(text ? text : L""));
    // -1 means too short, 1 too long, and 0 also when length checking is off or the control is
    // disabled.
    return len < m_minLen ? -1 : len > m_maxLen ? 1 : 0;
}

int CSuperEdit::CheckValueOutRange(double x) const {
    // Only the sets from vsUnsigned to vsFloat are compared; above max gives 2 and below min gives
    // -1.
    if (!m_valueCheck || m_disabled || m_set < vsUnsigned || m_set > vsFloat) return 0;
    return x > m_max ? 2 : x < m_min ? -1 : 0;
}

int CSuperEdit::CheckValueOutRange() {
    CString text = windowText();
    int result = 0;
    if (text.IsEmpty()) {
        // Empty text counts as -1 unless empty is allowed.
        result = m_emptyValid ? 0 : -1;
    } else {
        double x = 0;
        // The return value is ignored, so unreadable text is tested as 0.
        GetWindowValue(x);
        result = CheckValueOutRange(x);
    }
    // closingSteps reads m_valueValid after this call sets it.
    m_valueValid = result == 0 ? 1 : 0;
    return result;
}

// ---- Validation ----

CBrush* CSuperEdit::Validate() {
    // The float set without custom validation uses the state machine in CheckFloat.
    if (m_set == vsFloat && !m_custom) return CheckFloat();
    CBrush* brush = &m_validBrush;
    // Custom validation replaces the character check, and its brush goes straight to closingSteps.
    if (m_custom && !m_disabled) return closingSteps(CustomValidation(), true);
    if (restricted()) {
        CString text = windowText();
        for (int i = 0; i < text.GetLength(); ++i)
            if (!accepts(text[i])) {
                m_state = vbSyntaxError;
                brush = &m_error;
                break;
            }
        if (brush == &m_validBrush && m_set == vsSigned) {
            std::wstring s = CString(text).Trim().GetString();
            // A sign or space after the first character is a syntax error, so "1-2" fails and
            // "-12" passes; a lone sign is incomplete.
            if (s.size() > 1 && s.find_first_of(L"+- ", 1) != std::wstring::npos) {
                m_state = vbSyntaxError;
                brush = &m_error;
            } else if (s == L"+" || s == L"-") {
                m_state = vbIncomplete;
                brush = &m_warning;
            }
        }
    }
    return closingSteps(brush, true);
}

CBrush* CSuperEdit::CheckFloat() {
    // States: S0 before the number, S1 in the integer part, S2 after the point, S3 after E, S4 in
    // the exponent; "-1.5e3" runs S0, S1, S2, S3, S4 and ends valid.
    enum { S0, S1, S2, S3, S4 } at = S0;
    // Empty or all-blank text keeps the normal brush.
    CBrush* brush = &m_normal;
    CString text = windowText();
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        if (at == S0 && (c == L' ' || c == L'\t')) continue;
        if (at == S0 && (c == L'+' || c == L'-')) {
            at = S1;
            m_state = vbIncomplete;
            brush = &m_warning;
        } else if (at == S0 && c == L'.') {
            at = S2;
            m_state = vbIncomplete;
            brush = &m_warning;
        } else if (at == S0 && isDigit(c)) {
            at = S1;
            // The digit is read again in S1 so that it sets the valid state.
            --i;
        } else if ((at == S0 || at == S1 || at == S2) && (c == L'E' || c == L'e')) {
            at = S3;
            m_state = vbIncomplete;
            brush = &m_warning;
        } else if (at == S1 && c == L'.') {
            at = S2;
            // A point after digits keeps the valid brush and m_state, so "5." counts as valid.
            brush = &m_validBrush;
        } else if ((at == S1 || at == S2 || at == S4) && isDigit(c)) {
            m_state = vbValid;
            brush = &m_validBrush;
        } else if (at == S3 && (c == L'+' || c == L'-')) {
            at = S4;
            m_state = vbIncomplete;
            brush = &m_warning;
        } else if (at == S3 && isDigit(c)) {
            at = S4;
            --i;
        } else {
            m_state = vbSyntaxError;
            brush = &m_error;
            break;
        }
    }
    return closingSteps(brush, false);
}

CBrush* CSuperEdit::closingSteps(CBrush* brush, bool general) {
    CString text = windowText();
    // Range is tested only on text of valid syntax; text that parses but exceeds its type becomes
    // vbOutOfType.
    if (m_rangeCheck && brush == &m_validBrush && CheckRange(text) != 0) {
        m_state = vbOutOfType;
        brush = &m_warning;
    }

    // The syntax verdict is settled before the value test, which reads the
    // number only from text of valid syntax.
    int syntaxValid = brush == &m_validBrush ? 1 : 0;
    bool acceptedCustomError = false;
    if (general && m_custom) {
        // Until the parent has given a verdict, custom syntax counts as valid, and a custom error
        // the caller marked as valid is accepted.
        if (!m_verdictReceived) {
            syntaxValid = 1;
        } else if ((m_state == vbCustomError1 && m_custom1Valid) || (m_state == vbCustomError2 && m_custom2Valid)) {
            syntaxValid = 1;
            acceptedCustomError = true;
        }
    }
    bool empty = text.IsEmpty();
    if (m_emptyValid && empty) syntaxValid = 1;
    m_syntaxValid = syntaxValid;

    int length = CheckLen(text);
    int value = CheckValueOutRange();
    int lengthValid = length == 0 || (m_emptyValid && empty) ? 1 : 0;

    // Each later test overrides state and brush, so value errors win over empty, empty over
    // length, and length over syntax.
    if (syntaxValid && !acceptedCustomError) {
        m_state = length == 0 ? vbValid : length < 0 ? vbTooShort : vbTooLong;
        brush = length == 0 ? &m_validBrush : &m_warning;
    }
    if (length != 0 && m_lengthCheck) {
        m_state = length < 0 ? vbTooShort : vbTooLong;
        brush = &m_warning;
    }
    if (empty) {
        // When m_minLen is 0 but empty is not allowed, both branches run and the second wins,
        // giving vbEmptyInvalid.
        if (m_minLen == 0 || m_emptyValid) {
            m_state = vbEmptyValid;
            brush = &m_normal;
        }
        if (m_minLen > 0 || !m_emptyValid) {
            m_state = vbEmptyInvalid;
            brush = &m_error;
            lengthValid = 0;
        }
    }
    if (m_valueCheck && (value == -1 || value == 2)) {
        m_state = value == -1 ? vbBelowMin : vbAboveMax;
        brush = &m_error;
    }

    m_lengthValid = lengthValid;
    int valid = m_lengthValid && m_syntaxValid && m_valueValid ? 1 : 0;
    // The parent hears only when overall validity changes, not on every keystroke.
    if (valid != m_valid) {
        m_valid = valid;
        ValidationChanged();
    }
    return brush;
}

CBrush* CSuperEdit::CustomValidation() {
    m_verdictReceived = 0;
    CWnd* parent = GetParent();
    if (!parent) {
        m_state = vbEmptyInvalid;
        return &m_normal;
    }
    CString text = windowText();
    // The parent gets the handle, id and current state in WPARAM and the text in LPARAM; both
    // pointers live only for the SendMessage call.
    VVEnotify notice{m_hWnd, GetDlgCtrlID(), m_state};
    // Asked synchronously: a verdict that comes late must not count as none.
    LRESULT verdict = parent->SendMessage(WM_SUPEREDIT_VALIDATE, reinterpret_cast<WPARAM>(&notice),
                                          reinterpret_cast<LPARAM>(text.GetString()));
    m_verdictReceived = 1;
    if (verdict == 0) m_verdictReceived = 0;
    // Zero clears m_verdictReceived; zero, negative values, vbBelowMin, vbAboveMax and anything
    // past vbCustomError2 all become vbEmptyInvalid with the normal brush.
    if (verdict < 0 || verdict == 0 || verdict == vbBelowMin || verdict == vbAboveMax || verdict > vbCustomError2) {
        m_state = vbEmptyInvalid;
        return &m_normal;
    }
    m_state = static_cast<int>(verdict);
    // Any other verdict picks the brush slot with the same number.
    return &brushOf(m_state);
}

void CSuperEdit::ValidationChanged() {
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent) return;
    VVEnotify notice{m_hWnd, GetDlgCtrlID(), m_state};
    parent->SendMessage(WM_SUPEREDIT_VALIDCHANGED, reinterpret_cast<WPARAM>(&notice), m_valid);
}

void CSuperEdit::DoValidation(int repaint) {
    // With a window, the repaint reaches CtlColor, which validates; otherwise Validate runs
    // directly and its brush is discarded.
    if (GetSafeHwnd() && repaint) {
        Invalidate();
        UpdateWindow();
    } else {
        Validate();
    }
}

// ---- Messages ----

void CSuperEdit::OnChar(UINT ch, UINT, UINT) {
    // A wide character has no entry in a restricted set, so it is refused there.
    bool passes = m_disabled || !restricted() || m_allCharEntry || ch < 32 || accepts(static_cast<wchar_t>(ch));
    // Control characters below 32 always pass, so backspace and editing keys keep working.
    if (passes) Default();
    else MessageBeep(0);
}

HBRUSH CSuperEdit::CtlColor(CDC* dc, UINT) {
    // Returning null leaves the colours to default handling when the control is disabled, greyed
    // or read-only.
    if (m_disabled || !IsWindowEnabled() || (GetStyle() & ES_READONLY)) return nullptr;
    CBrush* brush = Validate();
    LOGBRUSH lb{};
    // The text background is set to the brush's colour so the characters sit on the same colour.
    if (brush->GetLogBrush(&lb)) dc->SetBkColor(lb.lbColor);
    return *brush;
}

BOOL CSuperEdit::OnChange() {
    DoValidation(TRUE);
    // Returning FALSE lets the parent receive EN_CHANGE as well.
    return FALSE;
}

void CSuperEdit::OnSetFocus(CWnd*) {
    Default();
    // Without a given tip, the text shows min, max and default and is rebuilt on each focus, so it
    // follows the current range.
    if ((!m_tipGiven || m_tip.IsEmpty()) && m_tooltip && m_valueCheck) {
        m_tip.Format(L"最小值:%g\n最大值:%g\n默认值:%g", m_min, m_max, m_default);
        if (m_toolTip.GetToolCount() > 0) m_toolTip.DelTool(this, 1);
    }
    if (m_toolTip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(client);
        // The tool covers the client area under id 1, the same id that is deleted above.
        if (!m_toolTip.AddTool(this, m_tip, client, 1)) MessageBox(L"Create ToolTip Error!");
    }
    m_toolTip.Activate(TRUE);
    m_toolTip.Update();
}

void CSuperEdit::OnKillFocus(CWnd*) {
    Default();
    // Leaving the control with an invalid value restores the default.
    if (m_valueCheck && !m_disabled && !m_valid) SetWindowValue(m_default);
}

void CSuperEdit::OnMouseMove(UINT, CPoint) {
    m_toolTip.Update();
    Default();
}

BOOL CSuperEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    // Context-menu command ids are mapped to the edit's own messages, and the base handler still
    // runs afterwards.
    case kUndo: SendMessage(EM_UNDO); break;
    case kCut: SendMessage(WM_CUT); break;
    case kCopy: SendMessage(WM_COPY); break;
    case kPaste: SendMessage(WM_PASTE); break;
    case kClear: SendMessage(WM_CLEAR); break;
    case kSelectAll:
        SetFocus();
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
        break;
    default: break;
    }
    return CEdit::OnCommand(wParam, lParam);
}

BOOL CSuperEdit::PreTranslateMessage(MSG* msg) {
    // Mouse messages are relayed so that the tooltip can show.
    if (m_tooltip && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
    return CEdit::PreTranslateMessage(msg);
}
