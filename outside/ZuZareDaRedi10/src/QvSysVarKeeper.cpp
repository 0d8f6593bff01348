/*
 * Remembers each variable's value the first time it is set, in m_kept in that order. The
 * destructor walks m_kept backwards, restoring each value and freeing any string it holds.
 */
#include "QvSysVarKeeper.h"

#include "AcEdSysVars.h"

CQvSysVarKeeper::~CQvSysVarKeeper() {
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        acedSetVar(it->name, &it->value);
        if (it->value.restype == RTSTR) acutDelString(it->value.resval.rstring);
    }
}

bool CQvSysVarKeeper::remembers(const ACHAR* name) const {
    for (const Kept& kept : m_kept)
        if (kept.name.CompareNoCase(name) == 0) return true;
    return false;
}

Acad::ErrorStatus CQvSysVarKeeper::setVar(const ACHAR* name, int value) {
    if (!name) return Acad::eInvalidInput;
    Kept before{name, {}};
    const bool remember = !remembers(name);
    // A variable already remembered is not read again, so the value from before the first set is
    // the one kept.
    if (remember && acedGetVar(name, &before.value) != RTNORM) return Acad::eInvalidInput;
    resbuf wanted{};
    wanted.restype = RTLONG;
    wanted.resval.rlong = value;
    if (acedSetVar(name, &wanted) != RTNORM) {
        // On refusal the string read before is freed, since nothing keeps it.
        if (remember && before.value.restype == RTSTR) acutDelString(before.value.resval.rstring);
        return Acad::eInvalidInput;
    }
    // The element takes over the host's string pointer, which the destructor frees.
    if (remember) m_kept.push_back(before);
    return Acad::eOk;
}
