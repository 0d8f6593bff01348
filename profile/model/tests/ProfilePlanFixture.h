#pragma once
// A cable network for the profile's plan-side tests: plain lines, id lists,
// erasing, and a route that carries chainage of its own.

#include "CableNetworkFixture.h"

#include "AcDbLine.h"

#include <initializer_list>

inline AcGePoint3d P(double x, double y, double z = 0) { return AcGePoint3d(x, y, z); }

inline AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : list) array.append(id);
    return array;
}

class ProfilePlanTest : public CableNetworkTest {
protected:
    AcDbObjectId line(const AcGePoint3d& from, const AcGePoint3d& to) { return append(new AcDbLine(from, to)); }

    void erase(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }

    // Gives the route a chainage of its own (0 at its start), as a road
    // centre line carries it, so that it can stand in for the stake line.
    void carryChainage(const AcDbObjectId& route) {
        registerApp(L"DLZH_ROUTE");
        AcDbObjectPointer<AcDbEntity> entity(route, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        resbuf* xdata = acutBuildList(1001, L"DLZH_ROUTE", 1000, L"ROUTE", 1040, 0.0, 1070, 1, 0);
        entity->setXData(xdata);
        acutRelRb(xdata);
    }
};
