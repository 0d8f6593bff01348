// The prompt base class, the point prompt and the keyword prompt.

#include "QvUiPr.h"

#include "AcEdPrompts.h"
#include "PromptLine.h"

namespace {
// Buffer size for keyword answers, terminator included.
constexpr size_t kKeyWordSize = 512;
}  // namespace

CQvUiPrBase::CQvUiPrBase(const ACHAR* prompt, const ACHAR* keyWords)
    : m_prompt(prompt ? prompt : L""), m_keyWords(keyWords ? keyWords : L"") {}

CQvUiPrBase::~CQvUiPrBase() = default;

void CQvUiPrBase::setPrompt(const ACHAR* prompt) { m_prompt = prompt ? prompt : L""; }

void CQvUiPrBase::setKeyWords(const ACHAR* keyWords) { m_keyWords = keyWords ? keyWords : L""; }

CString CQvUiPrBase::promptLine(const CString& defaultText) const { return qvui::promptLine(m_prompt, defaultText); }

void CQvUiPrBase::initGet() {
    // The last keyword is cleared before each host prompt, so keyWordPicked is "" unless this
    // answer is a keyword.
    m_keyWordPicked.Empty();
    // Enter comes back as RTNONE even where it is not allowed: the prompt asks
    // again itself instead of having the host refuse the answer.
    acedInitGet(0, m_keyWords.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_keyWords));
}

// RTNONE answers false only without setAllowNone, which tells go() to ask again. RTKWORD reads the
// typed keyword with acedGetInput, and every other code that is not RTNORM, such as RTCAN, settles
// as kQvUiPrCancel.
bool CQvUiPrBase::settle(int result, QvUiPrStatus& status) {
    switch (result) {
    case RTNONE:
        if (!m_allowNone) return false;
        status = kQvUiPrNone;
        return true;
    case RTKWORD: {
        ACHAR keyword[kKeyWordSize] = {};
        acedGetInput(keyword, kKeyWordSize);
        m_keyWordPicked = keyword;
        status = kQvUiPrKeyWord;
        return true;
    }
    case RTNORM: status = kQvUiPrOk; return true;
    default: status = kQvUiPrCancel; return true;
    }
}

CQvUiPrPoint::CQvUiPrPoint(const ACHAR* prompt, const ACHAR* keyWords) : CQvUiPrBase(prompt, keyWords) {}

CQvUiPrPoint::CQvUiPrPoint(const ACHAR* prompt, const ACHAR* keyWords, const AcGePoint3d& basePt)
    : CQvUiPrBase(prompt, keyWords) {
    setBasePt(basePt);
}

void CQvUiPrPoint::setBasePt(const AcGePoint3d& basePt) {
    m_basePt = basePt;
    m_hasBasePt = true;
}

QvUiPrStatus CQvUiPrPoint::go() {
    const CString line = promptLine();
    // The base is built even without a base point, but it is passed only when m_hasBasePt is set.
    const ads_point base = {m_basePt.x, m_basePt.y, m_basePt.z};
    for (;;) {
        initGet();
        ads_point answer;
        const int result = acedGetPoint(m_hasBasePt ? base : nullptr, line, answer);
        QvUiPrStatus status = kQvUiPrCancel;
        // Enter where it is not allowed loops back to initGet and the same line.
        if (!settle(result, status)) continue;
        // m_value changes only on a point answer, so a keyword, Enter or cancel keeps the last
        // point.
        if (status == kQvUiPrOk) m_value.set(answer[X], answer[Y], answer[Z]);
        return status;
    }
}

CQvUiPrCorner::CQvUiPrCorner(const ACHAR* prompt, const ACHAR* keyWords, const AcGePoint3d& basePt)
    : CQvUiPrBase(prompt, keyWords), m_basePt(basePt) {}

QvUiPrStatus CQvUiPrCorner::go() {
    const CString line = promptLine();
    const ads_point base = {m_basePt.x, m_basePt.y, m_basePt.z};
    for (;;) {
        initGet();
        ads_point answer;
        // The corner prompt always passes its base point, the rectangle's first corner.
        const int result = acedGetCorner(base, line, answer);
        QvUiPrStatus status = kQvUiPrCancel;
        if (!settle(result, status)) continue;
        if (status == kQvUiPrOk) m_value.set(answer[X], answer[Y], answer[Z]);
        return status;
    }
}

CQvUiPrKeyWord::CQvUiPrKeyWord(const ACHAR* prompt, const ACHAR* keyWords) : CQvUiPrBase(prompt, keyWords) {}

QvUiPrStatus CQvUiPrKeyWord::go() {
    const CString line = promptLine();
    for (;;) {
        initGet();
        ACHAR keyword[kKeyWordSize] = {};
        const int result = acedGetKword(line, keyword, kKeyWordSize);
        QvUiPrStatus status = kQvUiPrCancel;
        // Enter goes to onEnter, so the default-keyword subclass can answer it.
        if (result == RTNONE) {
            if (onEnter(status)) return status;
            continue;
        }
        // RTNORM here means a typed keyword; it settles as kQvUiPrOk and is stored as
        // keyWordPicked.
        settle(result, status);
        if (status == kQvUiPrOk) setKeyWordPicked(keyword);
        return status;
    }
}

bool CQvUiPrKeyWord::onEnter(QvUiPrStatus& status) { return settle(RTNONE, status); }

CQvUiPrKeyWordDef::CQvUiPrKeyWordDef(const ACHAR* prompt, const ACHAR* keyWords, const ACHAR* defaultKeyWord)
    : CQvUiPrKeyWord(prompt, keyWords), m_default(defaultKeyWord ? defaultKeyWord : L"") {}

bool CQvUiPrKeyWordDef::onEnter(QvUiPrStatus& status) {
    // Enter picks the default even when setAllowNone is false.
    setKeyWordPicked(m_default);
    status = kQvUiPrOk;
    return true;
}
