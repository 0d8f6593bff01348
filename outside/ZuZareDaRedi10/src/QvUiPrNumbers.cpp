// The number prompts: distances, angles and reals, their kinds and defaults.

#include "QvUiPr.h"

#include "AcEdPrompts.h"
#include "GeMath.h"
#include "PromptLine.h"

CQvUiPrNumBase::CQvUiPrNumBase(const ACHAR* prompt, const ACHAR* keyWords, int kind)
    : CQvUiPrBase(prompt, keyWords), m_kind(kind) {}

// Both ends are inclusive, and they are tested only when the kind has a range bit.
void CQvUiPrNumBase::setRange(double minimum, double maximum) {
    m_hasRange = true;
    m_minimum = minimum;
    m_maximum = maximum;
}

void CQvUiPrNumBase::setDefault(double value) {
    m_hasDefault = true;
    m_default = value;
}

// Prints six decimals, then strips trailing zeros and a bare point. For example, 0.700000 gives
// 0.7 and 5.000000 gives 5. -0.000000 trims to -0, which is shown as 0.
CString QvUiPrNumberText(double value) {
    CString text;
    text.Format(L"%.6f", value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text == L"-0" ? CString(L"0") : text;
}

CString CQvUiPrNumBase::format(double typedValue) const { return QvUiPrNumberText(typedValue); }

// The checks run in order, and only the first failure prints its message.
bool CQvUiPrNumBase::keepsToKind(double value) const {
    if ((m_kind & kQvNoZero) && value == 0.0) {
        qvui::refuse(L"数值不能为零, 请重新输入。");
        return false;
    }
    // A no-negative bit that rangeBits also returns is left to the range check instead.
    if ((m_kind & kQvNoNegative & ~rangeBits()) && value < 0.0) {
        qvui::refuse(L"数值不能为负, 请重新输入。");
        return false;
    }
    // A range bit without setRange accepts any value.
    if ((m_kind & rangeBits()) && m_hasRange && (value < m_minimum || value > m_maximum)) {
        CString message;
        message.Format(L"数值应在 %s 到 %s 之间, 请重新输入。", format(m_minimum), format(m_maximum));
        qvui::refuse(message);
        return false;
    }
    return true;
}

QvUiPrStatus CQvUiPrNumBase::go() {
    // The default is shown in typed units, so an angle default of pi/2 prints as <90>.
    const CString line = promptLine(m_hasDefault ? format(typed(m_default)) : CString());
    for (;;) {
        initGet();
        double answer = 0.0;
        const int result = ask(line, answer);
        // Enter with a default stores the raw default and skips the kind checks. Without a
        // default, RTNONE goes on to settle.
        if (result == RTNONE && m_hasDefault) {
            m_value = m_default;
            return kQvUiPrOk;
        }
        QvUiPrStatus status = kQvUiPrCancel;
        if (!settle(result, status)) continue;
        if (status != kQvUiPrOk) return status;
        // The checks see the typed value, but m_value keeps the raw answer. An angle typed as 45
        // is compared as 45 and stored as pi/4.
        if (!keepsToKind(typed(answer))) continue;
        m_value = answer;
        return status;
    }
}

void CQvUiPrMeasure::setBasePt(const AcGePoint3d& basePt) {
    m_basePt[X] = basePt.x;
    m_basePt[Y] = basePt.y;
    m_basePt[Z] = basePt.z;
    m_hasBasePt = true;
}

CQvUiPrDist::CQvUiPrDist(const ACHAR* prompt, const ACHAR* keyWords, int kind)
    : CQvUiPrMeasure(prompt, keyWords, kind) {}

int CQvUiPrDist::ask(const CString& line, double& value) { return acedGetDist(basePt(), line, &value); }

CQvUiPrDistDef::CQvUiPrDistDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue)
    : CQvUiPrDist(prompt, keyWords, kind) {
    setDefault(defaultValue);
}

CQvUiPrAngle::CQvUiPrAngle(const ACHAR* prompt, const ACHAR* keyWords, int kind)
    : CQvUiPrMeasure(prompt, keyWords, kind) {}

int CQvUiPrAngle::ask(const CString& line, double& value) { return acedGetAngle(basePt(), line, &value); }

// Converts radians to degrees, used only for the default text and the kind checks.
double CQvUiPrAngle::typed(double value) const { return value * 180.0 / cadhost::kPi; }

CQvUiPrAngleDef::CQvUiPrAngleDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue)
    : CQvUiPrAngle(prompt, keyWords, kind) {
    setDefault(defaultValue);
}

CQvUiPrInt::CQvUiPrInt(const ACHAR* prompt, const ACHAR* keyWords, int kind) : CQvUiPrNumBase(prompt, keyWords, kind) {}

// The integer widens into the shared double, so the base loop treats it like a real.
int CQvUiPrInt::ask(const CString& line, double& value) {
    int answer = 0;
    const int result = acedGetInt(line, &answer);
    value = answer;
    return result;
}

CQvUiPrDouble::CQvUiPrDouble(const ACHAR* prompt, const ACHAR* keyWords, int kind)
    : CQvUiPrNumBase(prompt, keyWords, kind) {}

int CQvUiPrDouble::ask(const CString& line, double& value) { return acedGetReal(line, &value); }

CQvUiPrDoubleDef::CQvUiPrDoubleDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue)
    : CQvUiPrDouble(prompt, keyWords, kind) {
    setDefault(defaultValue);
}
