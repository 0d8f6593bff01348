#include "ArxDbgUiPrPoint.h"

#include "AcEdPrompts.h"
#include "AdsPoint.h"

ArxDbgUiPrPoint::ArxDbgUiPrPoint(const ACHAR* prompt, const ACHAR* keywords)
    : m_prompt(prompt ? prompt : L""), m_keyWords(keywords ? keywords : L"") {}

void ArxDbgUiPrPoint::setBasePt(const AcGePoint3d& basePoint) {
    m_basePt = basePoint;
    m_useBasePt = true;
}

ArxDbgUiPrBase::Status ArxDbgUiPrPoint::go() {
    acedInitGet(m_allowNone ? 0 : RSG_NONULL, m_keyWords.IsEmpty() ? nullptr : m_keyWords.GetString());
    const ads_point base = {m_basePt.x, m_basePt.y, m_basePt.z};
    ads_point answer = {0, 0, 0};
    switch (acedGetPoint(m_useBasePt ? base : nullptr, m_prompt.GetString(), answer)) {
    case RTNORM:
        m_value = asPnt3d(answer);
        return kOk;
    case RTKWORD: {
        ACHAR word[512] = {};
        acedGetInput(word, 512);
        m_keyWord = word;
        return kKeyWord;
    }
    case RTNONE: return kNone;
    default: return kCancel;
    }
}
