#pragma once
// A small cable network built in code: wells of the block library and routes
// (shallow trenches and duct banks) as tagged lightweight polylines, in a
// fresh drawing that is the editor's current document. Entities are tagged
// directly through the type managers, so a network needs none of the
// defining helpers it may be testing.

#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkData.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "RidizIvVarsDwgSetup.h"
#include "VemkTypeManage.h"

#include <initializer_list>

class CableNetworkTest : public EditorDrawingTest {
protected:
    // The well-symbol size is cached process-wide: the next test starts
    // with a fresh read, as a new process would.
    ~CableNetworkTest() override { CVemkData::Instance().SetRefWellScaleData(true); }

    // A reference to the library block at the point, tagged as a well (kind
    // and number left unset). By default the block of no kind, so that the
    // routes ending in the well tell its kind.
    AcDbObjectId addWell(const AcGePoint3d& at, const wchar_t* block = L"TempWell") {
        AcDbObjectId id;
        EXPECT_EQ(Vemk::InsertBlk(blockFile(block), block, at, 0, 1, id, nullptr), 1);
        EXPECT_EQ(CVemkWell().GetTypeManager()->WriteType(id), 1);
        return id;
    }

    AcDbObjectId addTrench(std::initializer_list<AcGePoint3d> points, const wchar_t* gg = L"") {
        return addRoute(CVemkQg(), points, gg);
    }
    AcDbObjectId addDuctBank(std::initializer_list<AcGePoint3d> points, const wchar_t* gg = L"") {
        return addRoute(CVemkPg(), points, gg);
    }

    // A plain lightweight polyline through the points (Z ignored), not a route.
    AcDbObjectId addPolyline(std::initializer_list<AcGePoint3d> points) {
        auto* polyline = new AcDbPolyline;
        unsigned index = 0;
        for (const AcGePoint3d& p : points) polyline->addVertexAt(index++, AcGePoint2d(p.x, p.y));
        return append(polyline);
    }

    // Starts over in a new current drawing, for the cases of a table.
    void newDrawing() {
        cadhost::documentClosed(db.get());
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }

    // The drawing-setup object's output scale (made when missing).
    void setOutputScale(double scale) {
        using Quorvel::CRidizIvVarsDwgSetup;
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1),
                                                      AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->SetScale(scale);
    }

private:
    // A new line (Old 0) with the given specification; elevations unset.
    AcDbObjectId addRoute(const CVemkXL& kind, std::initializer_list<AcGePoint3d> points, const wchar_t* gg) {
        const AcDbObjectId id = addPolyline(points);
        EXPECT_EQ(kind.GetTypeManager()->WriteType(id), 1);
        CVemkXL* route = kind.Clone();
        if (route->Open(id, AcDb::kForWrite)) {
            route->writeGg(gg);
            route->writeOld(0);
        } else {
            ADD_FAILURE() << "route not open";
        }
        delete route;
        return id;
    }
};
