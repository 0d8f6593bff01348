#pragma once
// A cable network and road centre lines in a fresh current drawing, with what
// the tests of the commands working on them ask: the routes and wells of the
// drawing and their values, and the editor's answers as a user types them.

#include "CableNetworkFixture.h"
#include "RoadFixture.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "InputSource.h"
#include "QvSelSet.h"
#include "TextEncoding.h"
#include "Vemk.h"
#include "VemkEntPointer.h"

#include <string>
#include <vector>

class CableNetworkCommandTest : public RoadTestOn<CableNetworkTest> {
protected:
    static constexpr double kNone = -999999999;

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }

    // Every cable route of the drawing, in creation order.
    static AcDbObjectIdArray allRoutes(resbuf* filter = Vemk::BulidXlSelFilter()) {
        const ArxDbgRbList owned(filter);
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(owned.data()) == 0) set.asArray(ids);
        return ids;
    }
    static AcDbObjectIdArray allWells() { return allRoutes(Vemk::BulidWellSelFilter()); }

    static AcGePoint3d startOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        if (curve.openStatus() == Acad::eOk) curve->getStartPoint(p);
        return p;
    }
    static AcGePoint3d endOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        if (curve.openStatus() == Acad::eOk) curve->getEndPoint(p);
        return p;
    }
    static std::wstring blockOf(AcDbObjectId well) { return static_cast<LPCTSTR>(Vemk::GetBlockName(well)); }
    static AcGePoint3d positionOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> ref(well, AcDb::kForRead);
        return ref.openStatus() == Acad::eOk ? ref->position() : AcGePoint3d(-1, -1, -1);
    }
    static double rotationOf(AcDbObjectId well) {
        AcDbObjectPointer<AcDbBlockReference> ref(well, AcDb::kForRead);
        return ref.openStatus() == Acad::eOk ? ref->rotation() : -1;
    }
    static bool isErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }
    // The well whose insertion point is at the point; null when none.
    static AcDbObjectId wellAt(const AcGePoint3d& p) {
        for (const AcDbObjectId& id : allWells())
            if (positionOf(id).isEqualTo(p, AcGeTol(1e-6, 1e-6))) return id;
        return AcDbObjectId();
    }
    static double startElevOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readStartElev() : kNone;
    }
    static double endElevOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readEndElev() : kNone;
    }
    // A duct bank with both end elevations.
    AcDbObjectId addDuctBank(std::initializer_list<AcGePoint3d> points, double startElev, double endElev,
                             const wchar_t* gg = L"3×3") {
        const AcDbObjectId id = CableNetworkTest::addDuctBank(points, gg);
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForWrite, false);
        EXPECT_TRUE(bank.object() && bank->isOpen());
        bank->writeStartElev(startElev);
        bank->writeEndElev(endElev);
        return id;
    }
    using CableNetworkTest::addDuctBank;

    // The editor's answers, as a user types them.
    static void answer(std::vector<std::wstring> lines) { cadhost::editorInput().setScript(std::move(lines)); }
    // Every line read and none refused.
    static void expectAllRead() {
        EXPECT_FALSE(cadhost::editorInput().failed()) << cadhost::wideToUtf8(cadhost::editorInput().failedText());
        EXPECT_FALSE(cadhost::editorInput().hasPending());
    }
    static std::string utf8(const wchar_t* text) { return cadhost::wideToUtf8(text); }
};
