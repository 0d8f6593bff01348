#pragma once
// The prompt classes of the CAD interface library: one question each, asked
// with go() as often as the caller likes.
//
//   CQvKeyWordList options;
//   options.addKeyWord(L"D", L"D", L"参考点(D)", true);
//   CQvUiPrPoint prompt(L"指定线路起点或 " + options.getDisplayList(), options.getKeyWordList());
//   prompt.setAllowNone(true);
//   switch (prompt.go()) {
//   case kQvUiPrOk: use(QvAcadBase::UcsToWcs(prompt.value())); break;
//   case kQvUiPrKeyWord: option(options.lookup(prompt.keyWordPicked())); break;
//   default: return;  // Esc or Enter
//   }
//
// The text goes on a line of its own and ends with ": " (unless it ends with
// a colon already); a prompt with a default shows it as " <default>" before
// the colon. Keywords are given as the host's acedInitGet takes them ("P D",
// or local names, then "_" and the global ones).

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

#include <vector>

class AcRxClass;
struct resbuf;

// What go() answers.
enum QvUiPrStatus {
    kQvUiPrCancel = 0,   // Esc (or the end of the input)
    kQvUiPrNone = 1,     // Enter, only after setAllowNone(true); otherwise Enter asks again
    kQvUiPrKeyWord = 2,  // a keyword, on value and entity prompts (keyWordPicked)
    kQvUiPrOk = 3,       // a value; on keyword prompts, a keyword
};

// What a number prompt refuses, as bits; a refused answer prints one line and
// the prompt asks again, so the caller never sees it.
enum QvUiPrNumberKind {
    kQvAnyNumber = 0,
    kQvNoZero = 1,
    kQvNoNegative = 2,  // on an angle prompt: keeps to the range, as kQvInRange
    kQvInRange = 4,     // keeps to the range set with setRange (bounds included)
};

// A number as the number prompts show one, a default or a bound of their
// range: up to six decimals, without trailing zeros ("0.7", "10000000").
CString QvUiPrNumberText(double value);

class CQvUiPrBase {
public:
    CQvUiPrBase(const ACHAR* prompt, const ACHAR* keyWords);
    virtual ~CQvUiPrBase();
    CQvUiPrBase(const CQvUiPrBase&) = delete;
    CQvUiPrBase& operator=(const CQvUiPrBase&) = delete;

    virtual QvUiPrStatus go() = 0;

    const CString& prompt() const { return m_prompt; }
    void setPrompt(const ACHAR* prompt);
    const CString& keyWords() const { return m_keyWords; }
    void setKeyWords(const ACHAR* keyWords);
    bool allowNone() const { return m_allowNone; }
    void setAllowNone(bool allow) { m_allowNone = allow; }
    // The keyword of the last answer (its global name), "" when the last
    // answer was no keyword.
    const CString& keyWordPicked() const { return m_keyWordPicked; }

protected:
    // The line the prompt prints, with the default's text when there is one.
    CString promptLine(const CString& defaultText = CString()) const;
    // Gives acedInitGet the prompt's keywords for the next host prompt and
    // forgets the last keyword.
    void initGet();
    void setKeyWordPicked(const ACHAR* keyword) { m_keyWordPicked = keyword; }
    // The status of a host answer other than RTNORM: false when the prompt is
    // to ask again (Enter where it is not allowed).
    bool settle(int result, QvUiPrStatus& status);

private:
    CString m_prompt;
    CString m_keyWords;
    CString m_keyWordPicked;
    bool m_allowNone = false;
};

// A point, in the current UCS.
class CQvUiPrPoint : public CQvUiPrBase {
public:
    CQvUiPrPoint(const ACHAR* prompt, const ACHAR* keyWords);
    // With a base point (UCS) that a screen draws a rubber band from.
    CQvUiPrPoint(const ACHAR* prompt, const ACHAR* keyWords, const AcGePoint3d& basePt);

    QvUiPrStatus go() override;
    const AcGePoint3d& value() const { return m_value; }
    void setBasePt(const AcGePoint3d& basePt);
    void clearBasePt() { m_hasBasePt = false; }

private:
    AcGePoint3d m_value;
    AcGePoint3d m_basePt;
    bool m_hasBasePt = false;
};

// The opposite corner of a rectangle from a base point, in the current UCS.
class CQvUiPrCorner : public CQvUiPrBase {
public:
    CQvUiPrCorner(const ACHAR* prompt, const ACHAR* keyWords, const AcGePoint3d& basePt);

    QvUiPrStatus go() override;
    const AcGePoint3d& value() const { return m_value; }
    void setBasePt(const AcGePoint3d& basePt) { m_basePt = basePt; }

private:
    AcGePoint3d m_value;
    AcGePoint3d m_basePt;
};

// The base of the number prompts: the number kind and its range.
class CQvUiPrNumBase : public CQvUiPrBase {
public:
    CQvUiPrNumBase(const ACHAR* prompt, const ACHAR* keyWords, int kind);

    QvUiPrStatus go() override;
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    // The range of kQvInRange, in the unit the user types (degrees on angle
    // prompts). Without a range, kQvInRange refuses nothing.
    void setRange(double minimum, double maximum);
    // Enter then answers kQvUiPrOk with this value (in the unit of value()).
    void setDefault(double value);

protected:
    // One host prompt; RTNORM with the value.
    virtual int ask(const CString& line, double& value) = 0;
    // The value as the user types it (angles in degrees), for the kind's
    // tests and for the default shown in the prompt.
    virtual double typed(double value) const { return value; }
    virtual CString format(double typedValue) const;
    // The bits of the kind that keep the answer to the range.
    virtual int rangeBits() const { return kQvInRange; }
    double number() const { return m_value; }

private:
    bool keepsToKind(double typedValue) const;

    int m_kind;
    bool m_hasRange = false;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_hasDefault = false;
    double m_default = 0.0;
    double m_value = 0.0;
};

// A prompt whose answer may also be a point: a distance or angle measured
// from the base point, or from a second point asked for.
class CQvUiPrMeasure : public CQvUiPrNumBase {
public:
    using CQvUiPrNumBase::CQvUiPrNumBase;
    // The base point (UCS) that point answers measure from (a screen draws a
    // rubber band from it).
    void setBasePt(const AcGePoint3d& basePt);
    void clearBasePt() { m_hasBasePt = false; }

protected:
    const double* basePt() const { return m_hasBasePt ? m_basePt : nullptr; }

private:
    double m_basePt[3] = {0, 0, 0};
    bool m_hasBasePt = false;
};

// A distance.
class CQvUiPrDist : public CQvUiPrMeasure {
public:
    CQvUiPrDist(const ACHAR* prompt, const ACHAR* keyWords, int kind = kQvAnyNumber);
    double value() const { return number(); }

protected:
    int ask(const CString& line, double& value) override;
};

class CQvUiPrDistDef : public CQvUiPrDist {
public:
    CQvUiPrDistDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue);
};

// An angle in radians, 0 to 2π, typed in degrees.
class CQvUiPrAngle : public CQvUiPrMeasure {
public:
    CQvUiPrAngle(const ACHAR* prompt, const ACHAR* keyWords, int kind = kQvAnyNumber);
    double value() const { return number(); }

protected:
    int ask(const CString& line, double& value) override;
    double typed(double value) const override;
    int rangeBits() const override { return kQvInRange | kQvNoNegative; }
};

class CQvUiPrAngleDef : public CQvUiPrAngle {
public:
    // The default in radians (shown in degrees).
    CQvUiPrAngleDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue);
};

// A whole number (the host's integer prompt: -32768 to 32767); setDefault
// gives a default.
class CQvUiPrInt : public CQvUiPrNumBase {
public:
    CQvUiPrInt(const ACHAR* prompt, const ACHAR* keyWords, int kind = kQvAnyNumber);
    int value() const { return static_cast<int>(number()); }

protected:
    int ask(const CString& line, double& value) override;
};

// A real number.
class CQvUiPrDouble : public CQvUiPrNumBase {
public:
    CQvUiPrDouble(const ACHAR* prompt, const ACHAR* keyWords, int kind = kQvAnyNumber);
    double value() const { return number(); }

protected:
    int ask(const CString& line, double& value) override;
};

class CQvUiPrDoubleDef : public CQvUiPrDouble {
public:
    CQvUiPrDoubleDef(const ACHAR* prompt, const ACHAR* keyWords, int kind, double defaultValue);
};

// One entity, picked (or named by its handle); keywords as on other prompts.
// A pick takes, of the entities under it, the topmost of an admitted class
// that the filter passes. A pick that finds nothing, or nothing but other
// kinds, an entity named of a class not admitted, or one the filter refuses
// prints one line and the prompt asks again.
class CQvUiPrEnt : public CQvUiPrBase {
public:
    // The filter is copied (a selection filter, as acedSSGet takes one).
    CQvUiPrEnt(const ACHAR* prompt, const ACHAR* keyWords, const resbuf* filter = nullptr);
    ~CQvUiPrEnt() override;

    // Admits the class (exact false: its derived classes too). Without any
    // admitted class every entity is admitted.
    void addAllowedClass(AcRxClass* cls, bool exact = false);
    QvUiPrStatus go() override;
    AcDbObjectId objectId() const { return m_id; }
    // Where the entity was picked, in the UCS.
    const AcGePoint3d& pickPoint() const { return m_pickPoint; }

private:
    bool admits(AcDbObjectId id) const;
    // Of the admitted classes and passing the filter.
    bool wanted(AcDbObjectId id) const;

    struct Allowed {
        AcRxClass* cls;
        bool exact;
    };
    std::vector<Allowed> m_allowed;
    resbuf* m_filter = nullptr;
    AcDbObjectId m_id;
    AcGePoint3d m_pickPoint;
};

// A keyword only: go() answers kQvUiPrOk with keyWordPicked.
class CQvUiPrKeyWord : public CQvUiPrBase {
public:
    CQvUiPrKeyWord(const ACHAR* prompt, const ACHAR* keyWords);
    QvUiPrStatus go() override;

protected:
    // Enter's answer: kQvUiPrNone where allowed; false to ask again.
    virtual bool onEnter(QvUiPrStatus& status);
};

// A keyword with a default: Enter picks the default keyword and answers
// kQvUiPrOk, as a typed keyword does. The prompt text shows the default
// itself (CQvKeyWordList::getDisplayListDef), so none is added.
class CQvUiPrKeyWordDef : public CQvUiPrKeyWord {
public:
    CQvUiPrKeyWordDef(const ACHAR* prompt, const ACHAR* keyWords, const ACHAR* defaultKeyWord);
    const CString& defaultKeyWord() const { return m_default; }

protected:
    bool onEnter(QvUiPrStatus& status) override;

private:
    CString m_default;
};
