#pragma once
// Static values of the core: the end-point tolerance and the extents of the
// route network graph, and a drawing scale kept for callers.

#include "AcDbExtents.h"

class CVemkConst {
public:
    static double GetTol() { return s_Tol; }
    static void SetTol(double tol) { s_Tol = tol; }
    static double GetDrawingScale() { return s_dCtbl; }
    static void SetDrawingScale(double scale) { s_dCtbl = scale; }
    static AcDbExtents& GetExt() { return s_ext; }
    static void SetExt(const AcDbExtents& ext) { s_ext = ext; }

    // Route ends closer than this are one node of the network graph.
    static double s_Tol;
    static double s_dCtbl;
    static AcDbExtents s_ext;

private:
    CVemkConst() = delete;
};
