#pragma once
// A road and a trench beside it, as temporary crossings are placed on them:
// the road TESTROAD along the X axis from (0,0) (chainage 0) to (200,0), and
// the cable network of the core's tests to draw trenches, duct banks and
// wells into, at the default output scale 500 (chain tolerance 1.0, search
// window 1.5 drawing units).

#include "CableNetworkCommandFixture.h"

class CrossingTest : public CableNetworkCommandTest {
protected:
    AcDbObjectId addRoad() { return addPiece(polyline({{0, 0}, {200, 0}}), L"TESTROAD", 0, true); }

    static AcDbObjectIdArray temporaryDuctBanks() { return allRoutes(Vemk::BulidTempPgFilter()); }
};
