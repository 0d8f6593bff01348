#include "ArxDbgSelSet.h"

#include "AcEdDisplay.h"
#include "AcEdSelection.h"

ArxDbgSelSet::~ArxDbgSelSet() { clear(); }

void ArxDbgSelSet::clear() {
    if (mHasSet) acedSSFree(mSet);
    mHasSet = false;
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::take(int result) {
    mHasSet = result == RTNORM;
    switch (result) {
    case RTNORM: mStatus = kSelected; break;
    case RTCAN: mStatus = kCanceled; break;
    default: mStatus = kNone; break;
    }
    return mStatus;
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                                        const resbuf* filter) {
    clear();
    const ads_point p1 = {corner1.x, corner1.y, corner1.z};
    const ads_point p2 = {corner2.x, corner2.y, corner2.z};
    return take(acedSSGet(L"C", p1, p2, filter, mSet));
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSelect(const ACHAR* prompt, const ACHAR*, const resbuf* filter) {
    clear();
    if (prompt && *prompt) acutPrintf(L"%s", prompt);
    return take(acedSSGet(nullptr, nullptr, nullptr, filter, mSet));
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::allSelect(const resbuf* filter) {
    clear();
    return take(acedSSGet(L"X", nullptr, nullptr, filter, mSet));
}

long ArxDbgSelSet::length() const {
    long count = 0;
    if (mHasSet) acedSSLength(mSet, &count);
    return count;
}

void ArxDbgSelSet::asArray(AcDbObjectIdArray& ids) const {
    const long count = length();
    for (long i = 0; i < count; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(mSet, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk) ids.append(id);
    }
}
