/*
 * Resets the shared label context and names the kind its labelled end's records are kept under.
 */
#include "DimXdBgContext.h"

const ACHAR* const kXdBgStartKind = L"xdbg_st";
const ACHAR* const kXdBgEndKind = L"xdbg_ed";

void stuContext::reset() {
    idPg = AcDbObjectId();
    idsGroup.removeAll();
    nDimStyle = 0;
    nMode = kModeSingle;
    ptAt = AcGePoint3d::kOrigin;
    ptDim = AcGePoint3d::kOrigin;
    dAccordDist = 0;
    idsDimEnt.removeAll();
    nAt = -1;
    sZhName.Empty();
    stake.clear();
}

// Any nAt but 0, including the -1 reset leaves, maps to the end kind.
const ACHAR* stuContext::kind() const { return nAt != 0 ? kXdBgEndKind : kXdBgStartKind; }
