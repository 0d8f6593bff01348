/*
 * Reads and writes host system variables through typed overloads, and asks two stock questions: a
 * yes/no keyword and a single filtered pick. Each getter reads the variable once into a VarValue,
 * which also frees a string value, and answers eInvalidInput when the read fails or the type does
 * not match. Each setter builds a resbuf of one fixed type and hands it to set(). yesNo and
 * selectEntity answer with small codes: 3 for an answer and 0 for cancel, and selectEntity also
 * gives 1 for Enter and -1 for nothing usable.
 */
#include "QvAcadUiBase.h"

#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "PromptLine.h"

namespace QvAcadUiBase {

namespace {

// The variable's value; a string value is released by the holder.
class VarValue {
public:
    // mRead is false for a null name or a failed read, so is() then answers false for every type
    // and the destructor frees nothing.
    explicit VarValue(const ACHAR* name) : mRead(name && acedGetVar(name, &mValue) == RTNORM) {}
    ~VarValue() {
        if (mRead && mValue.restype == RTSTR) acutDelString(mValue.resval.rstring);
    }
    VarValue(const VarValue&) = delete;
    VarValue& operator=(const VarValue&) = delete;

    bool is(short type) const { return mRead && mValue.restype == type; }
    const resbuf& value() const { return mValue; }

private:
    resbuf mValue{};
    bool mRead;
};

// A null name and any host refusal both come back as eInvalidInput.
Acad::ErrorStatus set(const ACHAR* name, const resbuf& value) {
    return name && acedSetVar(name, &value) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

Acad::ErrorStatus getSysVar(const ACHAR* name, AcGePoint3d& value) {
    VarValue var(name);
    // A 2D point gets z = 0, so an RTPOINT of x=1, y=2 reads as (1, 2, 0).
    if (!var.is(RTPOINT) && !var.is(RT3DPOINT)) return Acad::eInvalidInput;
    const ads_real* p = var.value().resval.rpoint;
    value.set(p[0], p[1], var.is(RT3DPOINT) ? p[2] : 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus getSysVar(const ACHAR* name, CString& value) {
    VarValue var(name);
    if (!var.is(RTSTR)) return Acad::eInvalidInput;
    // The text is copied into the CString before the holder frees the host's string at the end of
    // the scope.
    value = var.value().resval.rstring;
    return Acad::eOk;
}

Acad::ErrorStatus getSysVar(const ACHAR* name, int& value) {
    VarValue var(name);
    if (var.is(RTSHORT)) value = var.value().resval.rint;
    else if (var.is(RTLONG)) value = var.value().resval.rlong;
    else return Acad::eInvalidInput;
    return Acad::eOk;
}

// Integer-typed variables widen to double, so a short variable holding 3 reads as 3.0.
Acad::ErrorStatus getSysVar(const ACHAR* name, double& value) {
    VarValue var(name);
    if (var.is(RTREAL) || var.is(RTANG)) value = var.value().resval.rreal;
    else if (var.is(RTSHORT)) value = var.value().resval.rint;
    else if (var.is(RTLONG)) value = var.value().resval.rlong;
    else return Acad::eInvalidInput;
    return Acad::eOk;
}

Acad::ErrorStatus setSysVar(const ACHAR* name, const AcGePoint3d& value) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = value.z;
    return set(name, rb);
}

Acad::ErrorStatus setSysVar(const ACHAR* name, const ACHAR* value) {
    resbuf rb{};
    rb.restype = RTSTR;
    // A null value is sent as the empty string.
    rb.resval.rstring = const_cast<ACHAR*>(value ? value : L"");
    return set(name, rb);
}

// The value always goes as RTLONG, whatever type the variable has.
Acad::ErrorStatus setSysVar(const ACHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTLONG;
    rb.resval.rlong = value;
    return set(name, rb);
}

Acad::ErrorStatus setSysVar(const ACHAR* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return set(name, rb);
}

int yesNo(const ACHAR* question, bool& answer, bool defaultYes) {
    CString prompt;
    prompt.Format(L"\n%s [是(Y)/否(N)] <%s>: ", question ? question : L"", defaultYes ? L"是" : L"否");
    // word holds the global keyword, so its first letter tells Yes from No. Enter gives the
    // default, and any other result returns 0 with answer untouched.
    acedInitGet(0, L"Yes No");
    ACHAR word[8] = {};
    const int result = acedGetKword(prompt, word, 8);
    if (result == RTNONE) answer = defaultYes;
    else if (result == RTNORM) answer = word[0] == L'Y';
    else return 0;
    return 3;
}

int selectEntity(const ACHAR* prompt, const resbuf* filter, AcDbObjectId& id, AcGePoint3d& pickPoint) {
    acedInitGet(0, nullptr);
    ads_name name;
    ads_point at;
    const int result = cadhost::entSelOfKind(qvui::promptLine(prompt ? prompt : L""), name, at,
                                             [](const AcDbObjectId& id, const void* chain) {
                                                 return cadhost::passesSelectionFilter(id, static_cast<const resbuf*>(chain));
                                             },
                                             filter);
    // RTERROR with the Enter errno means the user pressed Enter; any other error means the pick
    // found nothing acceptable.
    if (result == RTERROR) return cadhost::editorErrno() == cadhost::kErrnoEnter ? 1 : -1;
    if (result != RTNORM) return 0;
    AcDbObjectId picked;
    // The filter is tested again on the picked id, so an entity that fails it answers -1 and
    // leaves id and pickPoint untouched.
    if (acdbGetObjectId(picked, name) != Acad::eOk || !cadhost::passesSelectionFilter(picked, filter)) return -1;
    id = picked;
    pickPoint.set(at[X], at[Y], at[Z]);
    return 3;
}

}  // namespace QvAcadUiBase
