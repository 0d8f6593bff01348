#pragma once
// A cable network beside a road centre line drawn in code, in the editor's
// current drawing: what laying routes along a road stake line starts from.

#include <cmath>

#include "AcDbArc.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "CableNetworkFixture.h"
#include "RoadFixture.h"
#include "VemkStake.h"

class StakeLayTest : public RoadTestOn<CableNetworkTest> {
protected:
    static constexpr double kPi = 3.141592653589793;

    // Road "R1" from chainage 1000: a line from (0, 0) east to (100, 0).
    AcDbObjectId addStraightRoad() {
        return addPiece(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), L"R1", 1000, true);
    }
    // Road "R1" from chainage 1000: east from (0, 0) to (100, 0), then a
    // quarter arc of radius 50 turning north to (150, 50).
    AcDbObjectId addBentRoad() {
        const AcDbObjectId line =
            addPiece(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), L"R1", 1000, true);
        addPiece(new AcDbArc(AcGePoint3d(100, 50, 0), 50, -kPi / 2, 0), L"R1", 1000);
        return line;
    }

    size_t entityCount() {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        size_t n = 0;
        for (; !it->done(); it->step()) ++n;
        delete it;
        return n;
    }

    static bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }
};
