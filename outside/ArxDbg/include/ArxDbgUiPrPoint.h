#pragma once
// Point prompts of the utility library: the prompt text and keywords are
// given once, go() asks until the user answers.
//
//   ArxDbgUiPrPoint side(L"\n点示布置方向", nullptr);
//   side.setBasePt(QvAcadBase::WcsToUcs(middle));   // rubber band from there
//   if (side.go() == ArxDbgUiPrBase::kOk) use(side.value());

#include "AcGePoint3d.h"
#include "AdsCodes.h"
#include "CString.h"

class ArxDbgUiPrBase {
public:
    enum Status {
        kCancel = RTCAN,
        kNone = RTNONE,
        kOk = RTNORM,
        kKeyWord = RTKWORD,
    };
};

class ArxDbgUiPrPoint : public ArxDbgUiPrBase {
public:
    // keywords: the prompt's keyword list ("Undo Exit"), or null.
    ArxDbgUiPrPoint(const ACHAR* prompt, const ACHAR* keywords);

    // Points are in the current UCS, as the user types them. A base point
    // turns the rubber band on.
    void setBasePt(const AcGePoint3d& basePoint);
    void setUseBasePt(bool use) { m_useBasePt = use; }
    // Enter answers kNone; otherwise Enter is refused and the point asked again.
    void setAllowNone(bool allow) { m_allowNone = allow; }

    // kOk with value(), kKeyWord with keyWordPicked(), kNone, or kCancel (Esc
    // or the end of the input).
    Status go();
    const AcGePoint3d& value() const { return m_value; }
    const CString& keyWordPicked() const { return m_keyWord; }

private:
    CString m_prompt;
    CString m_keyWords;
    AcGePoint3d m_basePt;
    bool m_useBasePt = false;
    bool m_allowNone = false;
    AcGePoint3d m_value;
    CString m_keyWord;
};
