#pragma once
// A selection set of the current drawing over acedSSGet: made by the user,
// by a crossing window or of the whole drawing, narrowed by a filter. The set
// is freed with the object or when the next selection replaces it.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AdsResBuf.h"

class ArxDbgSelSet {
public:
    enum SelSetStatus {
        kSelected = 0,  // something was selected
        kNone = 1,      // nothing was found (or the filter was refused)
        kCanceled = 2,  // the user pressed Esc
    };

    ArxDbgSelSet() = default;
    ~ArxDbgSelSet();
    ArxDbgSelSet(const ArxDbgSelSet&) = delete;
    ArxDbgSelSet& operator=(const ArxDbgSelSet&) = delete;

    // Everything the window between the two UCS corners crosses or holds.
    SelSetStatus crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2, const resbuf* filter = nullptr);
    // The user picks at the "Select objects: " prompt, after the prompt text
    // when one is given. The host asks for no removals, so removePrompt
    // only exists for the callers' sake.
    SelSetStatus userSelect(const ACHAR* prompt = nullptr, const ACHAR* removePrompt = nullptr,
                            const resbuf* filter = nullptr);
    // Every entity of the drawing that passes the filter.
    SelSetStatus allSelect(const resbuf* filter = nullptr);

    SelSetStatus lastStatus() const { return mStatus; }
    // The number of entities selected (0 without a set).
    long length() const;
    // Appends the selected ids in selection order.
    void asArray(AcDbObjectIdArray& ids) const;

private:
    SelSetStatus take(int result);
    void clear();

    ads_name mSet = {0, 0};
    bool mHasSet = false;
    SelSetStatus mStatus = kNone;
};
