#pragma once
// The data of one profile, or of one sheet of it: its pipelines, its ground
// lines, the samples the calculations interpolate in and the plan window of a
// plan-and-profile sheet. The command builds one per drawing run; dividing it
// into sheets copies it.

#include "AcGePoint3d.h"
#include "DmGx.h"
#include "DmSamples.h"

#include <vector>

struct stuDmData {
    std::vector<CDmGx> vecGx;  // pipeline 0 is the main one
    CNatureElevSet setNature;  // ground lines drawn
    CDesignElevSet setDesign;
    std::vector<stuDmNeBgPt> vecNatureCalc;  // ground samples of the calculations
    std::vector<stuDmDeBgPt> vecDesignCalc;
    std::vector<stuDmGdLong> vecGdLong;      // pipe lengths over the whole profile; not stored

    // Plan window of a plan-and-profile sheet: two corners of the plan area,
    // the view's rotation and the size of the sheet's plan viewport.
    AcGePoint3d ptViewMin;
    AcGePoint3d ptViewMax;
    double dViewAngle = 0;
    double dViewWidth = 0;
    double dViewHeight = 0;
    // dRefZh: the profile chainage at which the plan strip starts.
    double dRefZh = 0;
    double dRefZh2 = 0;
};
