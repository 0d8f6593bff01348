#pragma once
// The longest chain of end-to-end connected curves.

#include "AcDbObjectId.h"

class VemkBoostFun {
public:
    // Joins the curves at their end points (within `tol` in X and in Y) and
    // gives the longest chain, measured by the plan chords of its curves, that
    // contains `mustContain` (null for any). On success `path` is replaced by
    // the chain's curves from one end to the other and `allUsed` tells whether
    // it uses as many curves as were given; on failure both are unchanged.
    static bool GetLongestPath(const AcDbObjectIdArray& curves, const AcDbObjectId& mustContain, double tol,
                               AcDbObjectIdArray& path, bool& allUsed);
};
