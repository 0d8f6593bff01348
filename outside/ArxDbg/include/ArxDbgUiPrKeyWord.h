#pragma once
// A keyword prompt of the utility library: one of the keywords, or Enter
// when allowed.
//
//   ArxDbgUiPrKeyWord style(L"选择标注方式：[引线水平标(Y)/水平标注(H)]<平行管线标注>", L"Y H");
//   style.setAllowNone(true);
//   if (style.go() == ArxDbgUiPrBase::kOk) use(style.keyWordPicked());   // "Y" or "H"

#include "ArxDbgUiPrPoint.h"

class ArxDbgUiPrKeyWord : public ArxDbgUiPrBase {
public:
    ArxDbgUiPrKeyWord(const ACHAR* prompt, const ACHAR* keywords);

    // Enter answers kNone; otherwise Enter is refused and the prompt asks again.
    void setAllowNone(bool allow) { m_allowNone = allow; }

    // kOk with keyWordPicked() (the keyword as listed), kNone, or kCancel
    // (Esc or the end of the input).
    Status go();
    const CString& keyWordPicked() const { return m_keyWord; }

private:
    CString m_prompt;
    CString m_keyWords;
    bool m_allowNone = false;
    CString m_keyWord;
};
