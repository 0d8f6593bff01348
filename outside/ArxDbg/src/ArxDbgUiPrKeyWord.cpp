#include "ArxDbgUiPrKeyWord.h"

#include "AcEdPrompts.h"

ArxDbgUiPrKeyWord::ArxDbgUiPrKeyWord(const ACHAR* prompt, const ACHAR* keywords)
    : m_prompt(prompt ? prompt : L""), m_keyWords(keywords ? keywords : L"") {}

ArxDbgUiPrBase::Status ArxDbgUiPrKeyWord::go() {
    acedInitGet(m_allowNone ? 0 : RSG_NONULL, m_keyWords.GetString());
    ACHAR word[512] = {};
    switch (acedGetKword(m_prompt.GetString(), word, 512)) {
    case RTNORM:
        m_keyWord = word;
        return kOk;
    case RTNONE: return kNone;
    default: return kCancel;
    }
}
